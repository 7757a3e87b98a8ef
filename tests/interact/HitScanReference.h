// The hit test as a walk over every record (tests only).
#pragma once

#include "render/HitRecords.h"

class CDrawLayer;

// The record a pointer at (px, py) hits, walking every record from the last;
// 1 with *hit (its index) and *hitKind set, else 0 with -1 and 0. As the
// tracker does, it writes the handle number into the hit record's sub.
int ScanHitTest(CDrawLayer* layer, CArray<HandleRecord>& records, int px, int py, int* hit, int* hitKind);
