// The host's 3D terrain grid: samples at (x, y) in 3D units, 40 units to a
// block side, blocks named by decimal block codes. Divisions truncate toward
// zero, as the host's do.
#pragma once

#include <windows.h>

enum {
    TERRAIN_BLOCK_UNITS = 40,         // 3D units along a block side
    TERRAIN_BLOCK_COLUMN_OFFSET = 8,  // block column of sample x = 0
};

// Block column L and row R of the sample at (x, y).
void SampleBlock(double x, double y, long long* column, long long* row);
// code = R1·10^8 + L1·10^6 + R2·10^4 + L2·10^2 + R3·10 + L3, with R1 = R div 800,
// R2 = (R mod 800) div 8, R3 = R mod 8 and the same for L.
DWORD EncodeBlockCode(long long column, long long row);
void DecodeBlockCode(DWORD code, long long* column, long long* row);
// The code of the block the sample at (x, y) lies in.
DWORD SampleBlockCode(double x, double y);
