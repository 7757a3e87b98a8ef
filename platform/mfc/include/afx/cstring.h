// CString: a byte string in code page 932, as MFC's ANSI CString.
#pragma once

#include <windows.h>

#include "exception.h"

#include <string>

class CString {
public:
    CString() = default;
    CString(LPCSTR text) : m_data(text ? text : "") {}
    CString(LPCSTR text, int length) : m_data(text ? text : "", text ? static_cast<size_t>(length) : 0) {}
    CString(const std::string& text) : m_data(text) {}

    int GetLength() const { return static_cast<int>(m_data.size()); }
    BOOL IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }
    operator LPCSTR() const { return m_data.c_str(); }
    LPCSTR GetString() const { return m_data.c_str(); }
    const std::string& Bytes() const { return m_data; }

    char GetAt(int index) const { return m_data.at(static_cast<size_t>(index)); }
    // Byte index of the first occurrence at or after start, or -1.
    int Find(LPCSTR sub, int start = 0) const;
    int Find(char ch, int start = 0) const;
    CString Left(int count) const;
    CString Mid(int first, int count = -1) const;
    CString Right(int count) const;

    CString& operator=(LPCSTR text);
    CString& operator+=(LPCSTR text);
    CString& operator+=(char ch);
    friend CString operator+(const CString& a, LPCSTR b);
    friend bool operator==(const CString& a, LPCSTR b) { return a.m_data == (b ? b : ""); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }

    // printf-style formatting into this string.
    void Format(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
    // Loads string-table entry id of the resource module; FALSE if absent.
    BOOL LoadString(UINT id);

    // Direct access for Win32 calls that fill a buffer of at least
    // minLength bytes; a negative length throws CInvalidArgException.
    LPSTR GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string m_data;
};
