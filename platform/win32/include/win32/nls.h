// Code pages: which bytes begin a double-byte character.
#pragma once

#include "types.h"

// The system's ANSI code page is 932; these name it.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3

// Whether byte begins a double-byte character of the system's code page
// (932: 0x81-0x9F and 0xE0-0xFC).
VP_API BOOL WINAPI IsDBCSLeadByte(BYTE byte);
// The same for a given code page: 932, 936, 949, 950 and 1361 have lead
// bytes; any other page has none.
VP_API BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE byte);
