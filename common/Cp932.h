// Code page 932 <-> UTF-8, with glibc iconv (on Windows, with the system's
// code pages): for what a person reads (the report, messages) and what a
// person writes (script arguments).
#pragma once

#include <string>
#include <string_view>

// Bytes that are not valid code page 932 become U+FFFD.
std::string Cp932ToUtf8(const std::string& cp932);
// False when the bytes are not valid code page 932 (file names, which must
// not be guessed at).
bool Cp932ToUtf8Exact(const std::string& cp932, std::string* utf8);
// False when the text is not valid UTF-8 or holds a character code page
// 932 does not have.
bool Utf8ToCp932(const std::string& utf8, std::string* cp932);
// The same for text from other programs: each character that is not valid
// UTF-8 or that code page 932 does not have becomes "?". Answers how many
// were replaced.
int Utf8ToCp932Replacing(const std::string& utf8, std::string* cp932);

// Whether byte opens a two-byte character.
bool IsCp932LeadByte(unsigned char byte);
// Copies text into buffer (size bytes, the terminator included), never
// ending on the first byte of a two-byte character: a fixed buffer (a path,
// a face name) holds whole characters. Answers the bytes copied without the
// terminator; size 0 copies nothing.
size_t CopyCp932Text(std::string_view text, char* buffer, size_t size);
// Where the file name begins in a path of code page 932 bytes: after its
// last '\\' or '/', the second byte of a character ("表" is 95 5C) being
// none. 0 for a path without a folder.
size_t Cp932FileNameStart(std::string_view path);
