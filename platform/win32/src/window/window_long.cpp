// Get/SetWindowLong(Ptr)A: the window's words and its class's extra bytes.
#include <cstring>

#include "window/window.h"

using namespace vp::impl;

namespace {

// The sign test comes first because a negative index cast to size_t would become huge, and adding
// size could wrap it back into range. With 8 extra bytes, a 4-byte LONG fits at offsets 0 to 4, an
// 8-byte value only at 0.
bool ExtraFits(const Window& window, int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) + size <= window.m_extra.size();
}

// The caller must have passed ExtraFits first, as nothing is checked here. The bytes are copied
// because an offset need not be aligned for the type; a LONG is sign-extended on return.
intptr_t ReadWord(const Window& window, int index, size_t size) {
    if (size == sizeof(intptr_t)) {
        intptr_t value = 0;
        std::memcpy(&value, window.m_extra.data() + index, size);
        return value;
    }
    LONG value = 0;
    std::memcpy(&value, window.m_extra.data() + index, size);
    return value;
}

void WriteWord(Window& window, int index, size_t size, intptr_t value) {
    if (size == sizeof(intptr_t)) {
        std::memcpy(window.m_extra.data() + index, &value, size);
    } else {
        // Only the low 32 bits are stored, so the bytes after the LONG keep their contents.
        LONG narrow = static_cast<LONG>(value);
        std::memcpy(window.m_extra.data() + index, &narrow, size);
    }
}

// Named words have negative indices and extra bytes start at 0, so one switch serves both; an
// unknown negative index ends in ExtraFits and gives 0. The size matters only for extra bytes:
// named words come back at full width.
intptr_t GetWord(HWND hwnd, int index, size_t size) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return 0;
    }
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<intptr_t>(window->m_proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<intptr_t>(window->m_instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<intptr_t>((window->m_style & WS_CHILD) ? window->m_parent : window->m_owner);
        case GWLP_ID:
            return window->m_id;
        case GWL_STYLE:
            // Going through LONG keeps the sign: a style with WS_POPUP (0x80000000) set comes back
            // negative even where intptr_t has 64 bits.
            return static_cast<LONG>(window->m_style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(window->m_exStyle);
        case GWLP_USERDATA:
            return window->m_userData;
        default:
            return ExtraFits(*window, index, size) ? ReadWord(*window, index, size) : 0;
    }
}

intptr_t SetWord(HWND hwnd, int index, size_t size, intptr_t value) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return 0;
    }
    // Read before the switch overwrites it, since the old value is the result.
    intptr_t previous = GetWord(hwnd, index, size);
    switch (index) {
        case GWLP_WNDPROC:
            // Subclassing: the caller keeps the previous procedure and chains to it.
            if (value) {
                window->m_proc = reinterpret_cast<WNDPROC>(value);
            }
            break;
        case GWLP_HINSTANCE:
            window->m_instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_HWNDPARENT:
            // For a WS_CHILD window the value is ignored, and the caller still gets the current
            // parent back.
            if (!(window->m_style & WS_CHILD)) {
                window->m_owner = reinterpret_cast<HWND>(value);
            }
            break;
        case GWLP_ID:
            window->m_id = static_cast<int>(value);
            break;
        case GWL_STYLE:
            // Changing WS_CHILD here also changes whether GWLP_HWNDPARENT reports the parent or
            // the owner.
            window->m_style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            window->m_exStyle = static_cast<DWORD>(value);
            break;
        case GWLP_USERDATA:
            window->m_userData = value;
            break;
        default:
            if (!ExtraFits(*window, index, size)) {
                return 0;
            }
            WriteWord(*window, index, size, value);
            break;
    }
    return previous;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(GetWord(hwnd, index, sizeof(LONG)));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWord(hwnd, index, sizeof(LONG), value));
}

intptr_t WINAPI GetWindowLongPtrA(HWND hwnd, int index) { return GetWord(hwnd, index, sizeof(intptr_t)); }

intptr_t WINAPI SetWindowLongPtrA(HWND hwnd, int index, intptr_t value) {
    return SetWord(hwnd, index, sizeof(intptr_t), value);
}
