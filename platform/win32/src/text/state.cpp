// The text state of a device context: alignment and character extra.
#include "gdi/device_context.h"

namespace {

constexpr UINT kAlignError = 0xFFFFFFFF;
// The lowest int, so that zero and ordinary negative extras remain distinguishable from failure.
constexpr int kExtraError = static_cast<int>(0x80000000u);

}  // namespace

using namespace vp::impl;

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    DeviceContext* context = FindDeviceContext(dc);
    if (!context) {
        return kAlignError;
    }
    UINT previous = context->m_state.m_textAlign;
    // Stored as given, without checking the bits; PlaceBaseline masks out the horizontal and
    // vertical parts when text is drawn.
    context->m_state.m_textAlign = align;
    return previous;
}

UINT WINAPI GetTextAlign(HDC dc) {
    DeviceContext* context = FindDeviceContext(dc);
    return context ? context->m_state.m_textAlign : kAlignError;
}

int WINAPI SetTextCharacterExtra(HDC dc, int extra) {
    DeviceContext* context = FindDeviceContext(dc);
    if (!context) {
        return kExtraError;
    }
    int previous = context->m_state.m_charExtra;
    // Takes effect at the next ExtTextOutA, which hands it to LayOutText; text already painted is
    // unaffected.
    context->m_state.m_charExtra = extra;
    return previous;
}

int WINAPI GetTextCharacterExtra(HDC dc) {
    DeviceContext* context = FindDeviceContext(dc);
    return context ? context->m_state.m_charExtra : kExtraError;
}
