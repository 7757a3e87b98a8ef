// The fill pattern table: code n is the 8 x 8 monochrome bitmap 23560 + n.
#pragma once

#include <windows.h>

// A pattern brush of the code's bitmap (0 bits: text colour, 1 bits:
// background colour); null for a code outside 0 to 53. The caller deletes it.
HBRUSH CreateFillPatternBrush(int code);

// The same brush, made on first use and kept for the process: the figures
// drawn with a pattern share it. Null as above; the caller never deletes it.
HBRUSH SharedFillPatternBrush(int code);

// The code's pattern as it is stored: 8 rows of two bytes, top row first,
// the first byte of a row holding its 8 pixels (most significant bit
// leftmost; 0 bits take the fill colour). False, rows untouched, for a code
// outside 0 to 53 or a bitmap that cannot be read.
bool ReadFillPatternRows(int code, unsigned char rows[16]);
