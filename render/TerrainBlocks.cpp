/*
 * Turns sample positions into block columns and rows, and packs those into decimal codes that can
 * be unpacked again.
 */
#include "render/TerrainBlocks.h"

void SampleBlock(double x, double y, long long* column, long long* row) {
    *column = static_cast<long long>(x) / TERRAIN_BLOCK_UNITS + TERRAIN_BLOCK_COLUMN_OFFSET;
    *row = static_cast<long long>(y) / TERRAIN_BLOCK_UNITS;
}

DWORD EncodeBlockCode(long long column, long long row) {
    // Column 805, row 1613 gives 201010055. Decoding restores the pair only while both are
    // non-negative, column stays below 80000 and the code fits 32 bits.
    const long long code = (row / 800) * 100000000LL + (column / 800) * 1000000LL + ((row % 800) / 8) * 10000LL +
                           ((column % 800) / 8) * 100LL + (row % 8) * 10LL + column % 8;
    return static_cast<DWORD>(code);
}

void DecodeBlockCode(DWORD code, long long* column, long long* row) {
    const long long c = code;
    *row = (c / 100000000LL) * 800 + ((c % 1000000LL) / 10000) * 8 + (c % 100) / 10;
    *column = ((c % 100000000LL) / 1000000) * 800 + ((c % 10000) / 100) * 8 + c % 10;
}

DWORD SampleBlockCode(double x, double y) {
    long long column = 0;
    long long row = 0;
    // Truncation makes x from -39 to 39 share column 8.
    SampleBlock(x, y, &column, &row);
    return EncodeBlockCode(column, row);
}
