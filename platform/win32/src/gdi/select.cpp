// SelectObject and the questions about objects: which one is selected,
// what type a handle is.
#include "gdi/bitmap.h"
#include "gdi/device_context.h"

using namespace vp::impl;

namespace {

// Swaps the slot's object for the new one and keeps the selection counts
// that stop DeleteObject on a selected object.
template <class Handle>
HGDIOBJ Swap(Handle& slot, HGDIOBJ object) {
    HGDIOBJ previous = AsGdiObject(slot);
    if (GdiObject* old = FindGdiObject(previous)) {
        --old->m_selections;
    }
    ++FindGdiObject(object)->m_selections;
    slot = reinterpret_cast<Handle>(object);
    return previous;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HGDIOBJ object) {
    Bitmap* bitmap = FindBitmap(reinterpret_cast<HBITMAP>(object));
    // Only memory contexts take bitmaps, and a bitmap lives in one context at a time.
    if (dc.m_kind != DcKind::Memory) {
        return nullptr;
    }
    if (object == AsGdiObject(dc.m_state.m_bitmap)) {
        return object;
    }
    if (bitmap->m_selections > 0 && !IsStockGdiObject(object)) {
        return nullptr;
    }
    HGDIOBJ previous = Swap(dc.m_state.m_bitmap, object);
    dc.m_visible = RECT{0, 0, bitmap->Width(), bitmap->Height()};
    return previous;
}

}  // namespace

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = FindDeviceContext(handle);
    GdiObject* found = FindGdiObject(object);
    if (!dc || !found) {
        return nullptr;
    }
    switch (found->Type()) {
        case GdiType::Pen:
            return Swap(dc->m_state.m_pen, object);
        case GdiType::Brush:
            return Swap(dc->m_state.m_brush, object);
        case GdiType::Font:
            return Swap(dc->m_state.m_font, object);
        case GdiType::Bitmap:
            return SelectBitmap(*dc, object);
        default:
            return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return nullptr;
    }
    switch (type) {
        case OBJ_PEN:
            return AsGdiObject(dc->m_state.m_pen);
        case OBJ_BRUSH:
            return AsGdiObject(dc->m_state.m_brush);
        case OBJ_FONT:
            return AsGdiObject(dc->m_state.m_font);
        case OBJ_BITMAP:
            // Window contexts have no bitmap to hand out.
            return AsGdiObject(dc->m_state.m_bitmap);
        default:
            return nullptr;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    GdiObject* found = FindGdiObject(object);
    if (!found) {
        return 0;
    }
    switch (found->Type()) {
        case GdiType::Pen:
            return OBJ_PEN;
        case GdiType::Brush:
            return OBJ_BRUSH;
        case GdiType::Font:
            return OBJ_FONT;
        case GdiType::Bitmap:
            return OBJ_BITMAP;
        case GdiType::Region:
            return OBJ_REGION;
        case GdiType::DeviceContext:
            return static_cast<const DeviceContext*>(found)->m_kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}
