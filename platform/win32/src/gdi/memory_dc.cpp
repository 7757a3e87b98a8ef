// Memory device contexts, the saved-state stack and the device's capabilities.
#include "gdi/bitmap.h"
#include "gdi/device_context.h"
#include "gdi/pen_brush.h"
#include "system/settings.h"

using namespace vp::impl;

namespace {

// A handle from a saved state that has been deleted meanwhile falls back
// to the default object of its slot.
template <class Handle>
Handle Revive(Handle handle, HGDIOBJ fallback) {
    return reinterpret_cast<Handle>(FindGdiObject(AsGdiObject(handle)) ? AsGdiObject(handle) : fallback);
}

void Hold(HGDIOBJ object, int delta) {
    if (GdiObject* found = FindGdiObject(object)) {
        found->m_selections += delta;
    }
}

void HoldState(const DcState& state, int delta) {
    Hold(state.m_pen, delta);
    Hold(state.m_brush, delta);
    Hold(state.m_font, delta);
    Hold(state.m_bitmap, delta);
}

}  // namespace

HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc && !FindDeviceContext(dc)) {
        return nullptr;
    }
    auto memory = std::make_unique<DeviceContext>();
    memory->m_kind = DcKind::Memory;
    return AddDeviceContext(std::move(memory));
}

BOOL WINAPI DeleteDC(HDC handle) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    return DestroyDeviceContext(handle) ? TRUE : FALSE;
}

int WINAPI SaveDC(HDC handle) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return 0;
    }
    dc->m_saved.push_back(dc->m_state);
    return static_cast<int>(dc->m_saved.size());
}

BOOL WINAPI RestoreDC(HDC handle, int saved) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc) {
        return FALSE;
    }
    int depth = static_cast<int>(dc->m_saved.size());
    // Negative: counted back from the latest save.
    int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth) {
        return FALSE;
    }
    DcState state = dc->m_saved[static_cast<size_t>(level - 1)];
    dc->m_saved.resize(static_cast<size_t>(level - 1));
    state.m_pen = Revive(state.m_pen, StockObject(BLACK_PEN));
    state.m_brush = Revive(state.m_brush, StockObject(WHITE_BRUSH));
    state.m_font = Revive(state.m_font, StockObject(SYSTEM_FONT));
    if (dc->m_kind == DcKind::Memory) {
        state.m_bitmap = Revive(state.m_bitmap, DefaultMemoryBitmap());
        // The bitmap may have gone to another context since the save.
        Bitmap* bitmap = FindBitmap(state.m_bitmap);
        if (state.m_bitmap != dc->m_state.m_bitmap && bitmap->m_selections > 0 &&
            !IsStockGdiObject(AsGdiObject(state.m_bitmap))) {
            state.m_bitmap = dc->m_state.m_bitmap;
        }
    }
    HoldState(dc->m_state, -1);
    HoldState(state, +1);
    dc->m_state = state;
    if (Bitmap* bitmap = FindBitmap(dc->m_state.m_bitmap)) {
        dc->m_visible = RECT{0, 0, bitmap->Width(), bitmap->Height()};
    }
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC handle, int index) {
    if (!FindDeviceContext(handle)) {
        return 0;
    }
    // Every context answers for the screen, as memory contexts do on Windows.
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
            return ScreenWidth();
        case VERTRES:
            return ScreenHeight();
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        default:
            return 0;
    }
}
