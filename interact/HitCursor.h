// The cursor over a hit: the move cursor over bodies, segments and outlines,
// cursor 23303 over vertices and anchors, 23304 over resize handles.
#pragma once

#include <windows.h>

// Null for no hit.
HCURSOR CursorForHit(int hitKind);
