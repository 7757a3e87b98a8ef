// The plug-in's resource table (res/ResourceTable.cpp) written as the
// resource script of the Windows module, for windres.
#pragma once

#include "res/Resources.h"

#include <ostream>
#include <string>

// Writes Draw.rc and the .bmp and .cur files it names into folder. False
// with the reason in error when a resource cannot be written.
bool WriteResourceScript(const std::string& folder, std::string* error);

// The parts, for the tests.

// A code page 932 text as a wide string literal of the script: every
// character but printable ASCII (and " and \) as \xHHHH, so that no trail
// byte reads as an escape. False when the bytes are not valid code page 932.
bool WideLiteral(LPCSTR text, std::string* literal);
// A bitmap record as a .bmp file (bottom-up rows; 1 bit a pixel with the
// palette black, white).
std::string BitmapFile(const vp::BitmapResource& bitmap);
// A cursor record as a .cur file of one 32 x 32 monochrome image.
std::string CursorFile(const vp::CursorResource& cursor);
// One DIALOGEX statement.
bool WriteDialog(std::ostream& rc, UINT id, const vp::DialogTemplate& dialog);
