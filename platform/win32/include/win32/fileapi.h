// Files. Paths are code page 932, as with the "A" calls of Windows; the
// platform converts them for the file system.
#pragma once

#include "types.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4

#define FILE_ATTRIBUTE_READONLY 0x1
#define FILE_ATTRIBUTE_DEVICE 0x40
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_ATTRIBUTE_REPARSE_POINT 0x400

#define MAX_PATH 260

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

#define MOVEFILE_REPLACE_EXISTING 0x1
#define MOVEFILE_WRITE_THROUGH 0x8

#define REPLACEFILE_WRITE_THROUGH 0x1
#define REPLACEFILE_IGNORE_MERGE_ERRORS 0x2

#define FILE_TYPE_UNKNOWN 0
#define FILE_TYPE_DISK 1
#define FILE_TYPE_CHAR 2
#define FILE_TYPE_PIPE 3

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_NO_MORE_FILES 18
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_DISK_FULL 112
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILE_TOO_LARGE 223
#define ERROR_UNABLE_TO_MOVE_REPLACEMENT 1176
#define ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 1177

// Share mode is accepted and ignored: one process uses the files. An access
// of 0 (OPEN_EXISTING only) opens the file for its type and final path
// alone, so a pipe, a device or an unreadable file is reached as well.
VP_API HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPVOID security, DWORD disposition,
                                 DWORD flags, HANDLE templateFile);
VP_API BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, LPVOID overlapped);
VP_API BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, LPVOID overlapped);
VP_API DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
VP_API DWORD WINAPI GetFileSize(HANDLE file, DWORD* sizeHigh);
VP_API BOOL WINAPI FlushFileBuffers(HANDLE file);
VP_API BOOL WINAPI CloseHandle(HANDLE handle);
VP_API BOOL WINAPI DeleteFileA(LPCSTR path);
// MOVEFILE_WRITE_THROUGH: returns once the move is on the disk.
VP_API BOOL WINAPI MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
// Puts replacement in the place of replaced, which must exist; the file
// keeps the replaced file's permissions. backup, when given, receives the
// replaced file. exclude and reserved must be null.
// REPLACEFILE_WRITE_THROUGH: returns once the replacement is on the disk.
VP_API BOOL WINAPI ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                                LPVOID reserved);
// FILE_TYPE_DISK for files and folders, FILE_TYPE_CHAR for devices,
// FILE_TYPE_PIPE for pipes and sockets.
VP_API DWORD WINAPI GetFileType(HANDLE file);
// FILE_ATTRIBUTE_READONLY when the permissions that apply to this process's
// user (those of the owner, the group or the others) do not let it write,
// whatever the user's privileges: the file asks not to be written.
VP_API DWORD WINAPI GetFileAttributesA(LPCSTR path);
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_DIRECTORY 0x10

// The path of the file a handle has open, links resolved: a full path.
// Answers its length; when buffer (of size bytes, the null included) is
// too small, the size it needs; 0 on failure.
VP_API DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR buffer, DWORD size, DWORD flags);
#define FILE_NAME_NORMALIZED 0x0

typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME;

typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA;

// The names of a folder that match a pattern ("folder/~gdt*.tmp": '*' any
// characters, '?' one), "." and ".." included. A name this process cannot
// spell in code page 932 or in MAX_PATH bytes is not listed. A link is
// FILE_ATTRIBUTE_REPARSE_POINT, a pipe, socket or device
// FILE_ATTRIBUTE_DEVICE. The times are not kept (zero).
VP_API HANDLE WINAPI FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
// FALSE with ERROR_NO_MORE_FILES after the last name.
VP_API BOOL WINAPI FindNextFileA(HANDLE search, WIN32_FIND_DATAA* found);
VP_API BOOL WINAPI FindClose(HANDLE search);
VP_API DWORD WINAPI GetLastError();
VP_API void WINAPI SetLastError(DWORD error);
