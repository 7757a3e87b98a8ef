/*
 * Copies a rectangle of a device context into a bitmap and later copies it back. The object owns
 * at most one bitmap, and a null m_bitmap means there is nothing to restore.
 */
#include "interact/SaveUnder.h"

#include "render/GdiSelect.h"

void CSaveUnder::Save(HDC dc, int x, int y, int w, int h) {
    Discard();
    m_rect = RECT{x, y, x + w, y + h};
    HDC memory = CreateCompatibleDC(dc);
    // Made from dc, not from memory: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the colours.
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, w, h) : nullptr;
    if (memory && bitmap) {
        {
            // The inner scope deselects the bitmap before its context is deleted.
            ScopedSelect select(memory, bitmap);
            BitBlt(memory, 0, 0, w, h, dc, x, y, SRCCOPY);
        }
        m_bitmap = bitmap;
    } else if (bitmap) {
        DeleteObject(bitmap);
    }
    if (memory) {
        DeleteDC(memory);
    }
}

void CSaveUnder::Restore(HDC dc) {
    if (!m_bitmap) {
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    if (memory) {
        {
            ScopedSelect select(memory, m_bitmap);
            BitBlt(dc, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, memory, 0,
                   0, SRCCOPY);
        }
        DeleteDC(memory);
    }
    Discard();
}

void CSaveUnder::Discard() {
    if (m_bitmap) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
    }
}
