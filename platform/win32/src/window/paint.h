// Update regions and the WM_PAINT they cause.
#pragma once

#include <windows.h>

#include <set>

namespace vp::impl {

// Marks the part of the parent the window covers as needing paint (after
// the window moved away or was hidden).
void InvalidateParentArea(HWND hwnd);
// The window and its visible descendants need painting (after a show).
void InvalidateTree(HWND hwnd);

// A window's device contexts are not clipped by the top-level windows
// above it: what it painted on the screen under one of them (screen
// coordinates) is given back to that window to paint again.
void ExposeWindowsAbove(HWND hwnd, const RECT& screenArea);

// The first window, in creation order, with something to paint that is
// visible and passes the filter (null: any; else it or its descendants);
// windows in skip are passed over.
HWND NextWindowToPaint(HWND filter, const std::set<HWND>* skip);
// Client area or frame to paint.
bool NeedsPaint(HWND hwnd);
// WM_NCPAINT when the frame needs it (BeginPaint and the queue's WM_PAINT).
void PaintFrameIfDirty(HWND hwnd);
// The frame, then WM_PAINT when the client area has something to paint.
void DeliverPaint(HWND hwnd);

}  // namespace vp::impl
