// Code page 932 text helpers.
#pragma once

#include <string>
#include <string_view>

namespace vp::impl {

bool IsCp932LeadByte(unsigned char byte);

// Copies text into buffer (size bytes, including the terminator), never
// splitting a double-byte character; returns the bytes copied without the
// terminator. size <= 0 copies nothing.
int CopyTextToBuffer(std::string_view text, char* buffer, int size);

// ASCII case folding only: class and module names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

}  // namespace vp::impl
