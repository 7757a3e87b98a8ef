// Small helpers for drawing with GDI objects that are made and destroyed
// within one drawing call.
#pragma once

#include <windows.h>

// Selects an object for a scope and puts the previous one back.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (m_previous) {
            SelectObject(m_dc, m_previous);
        }
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Owns a GDI object and deletes it at the end of the scope (after any
// ScopedSelect declared later has put it out of the context).
template <class Handle>
class GdiObject {
public:
    explicit GdiObject(Handle handle) : m_handle(handle) {}
    ~GdiObject() {
        if (m_handle) {
            DeleteObject(m_handle);
        }
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    Handle Get() const { return m_handle; }
    operator Handle() const { return m_handle; }

private:
    Handle m_handle;
};

// The rectangle with its corners put in order (left <= right, top <= bottom).
// Figures keep the signs of their extents, so a box dragged up-left or
// flipped by a handle has its corners the other way round; drawn, clipped,
// blended or hit-tested, it is this box.
inline RECT NormalisedRect(const RECT& r) {
    RECT box = r;
    if (box.left > box.right) {
        box.left = r.right;
        box.right = r.left;
    }
    if (box.top > box.bottom) {
        box.top = r.bottom;
        box.bottom = r.top;
    }
    return box;
}

// The rectangle a dirty area grows from with IncludePixel and IncludeRect:
// its corners the wrong way round, so that the first pixel or rectangle
// included becomes the whole of it.
inline RECT EmptyDirtyRect() { return RECT{9999, 9999, -9999, -9999}; }

// Grows r to take in the pixel (x, y).
inline void IncludePixel(RECT* r, int x, int y) {
    if (x < r->left) r->left = x;
    if (y < r->top) r->top = y;
    if (x + 1 > r->right) r->right = x + 1;
    if (y + 1 > r->bottom) r->bottom = y + 1;
}

// Grows r to take in the rectangle (left, top, right, bottom).
inline void IncludeRect(RECT* r, const RECT& other) {
    if (other.left < r->left) r->left = other.left;
    if (other.top < r->top) r->top = other.top;
    if (other.right > r->right) r->right = other.right;
    if (other.bottom > r->bottom) r->bottom = other.bottom;
}
