// The "Static" class: text (left, centred, right; word-wrapped unless
// simple), etched lines and frames, filled rectangles, sunken labels and
// owner-drawn statics and icons (SS_ICON with STM_SETICON).
#include <map>

#include "controls/control_image.h"
#include "controls/control_text.h"
#include "controls/system_classes.h"

namespace vp::impl {
namespace {

constexpr const char* kStaticClassName = "Static";

// Holds handles only. Replacing an icon or destroying the control drops the entry's value without
// destroying the icon, which stays with whoever set it.
std::map<HWND, HICON>& Icons() {
    static auto* g_staticIcons = new std::map<HWND, HICON>;
    return *g_staticIcons;
}

HICON IconOf(HWND control) {
    auto it = Icons().find(control);
    return it == Icons().end() ? nullptr : it->second;
}

// The type is one number in the low bits of the style and not a set of flags, so it is compared
// whole.
UINT KindOf(HWND control) { return static_cast<UINT>(GetWindowLongA(control, GWL_STYLE)) & SS_TYPEMASK; }

// SS_NOPREFIX makes an ampersand print as itself; otherwise DrawTextA underlines the character
// after it. The default case covers SS_LEFT.
UINT TextFormat(DWORD style) {
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
        case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE;
        default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

void PaintText(HWND control, HDC dc, RECT rect) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    HBRUSH own = nullptr;
    // A non-null own marks a brush that must be deleted here, once the fill is done with it.
    HBRUSH brush = ControlBackground(control, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, &own);
    if (style & SS_SUNKEN) {
        // The sunken label: a one-pixel shadow above and left, highlight below and right.
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    // BF_ADJUST has shrunk rect to the inside of a sunken edge, so neither this fill nor the text
    // touches the border.
    FillRect(dc, &rect, brush);
    if (own) {
        DeleteObject(own);
    }
    std::string text = ControlText(control);
    if (text.empty()) {
        return;
    }
    if (!IsWindowEnabled(control)) {
        // Set after ControlBackground, so grey replaces any text colour given to the dc before.
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    UINT format = TextFormat(style);
    if (style & SS_CENTERIMAGE) {
        // Centred upright on one line, as labels beside controls want.
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    }
    // Keeps DrawTextA from painting boxes in the dc's background colour over the brush just used;
    // the old mode is put back afterwards.
    int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetBkMode(dc, mode);
}

void FillSystemColour(HDC dc, const RECT& rect, int colour) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The parent does all the drawing, in the control's own dc and over its whole client area. The
// call is synchronous, so item can live on the stack; without a parent nothing is drawn.
void PaintOwnerItem(HWND control, HDC dc) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled(control) ? 0 : ODS_DISABLED;
    item.hwndItem = control;
    item.hDC = dc;
    GetClientRect(control, &item.rcItem);
    if (HWND parent = GetParent(control)) {
        SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
}

void Paint(HWND control, HDC dc) {
    RECT rect;
    GetClientRect(control, &rect);
    switch (KindOf(control)) {
        case SS_ETCHEDHORZ:
            // A shadow line over a highlight line along the top.
            rect.bottom = rect.top + 2;
            DrawEdge(dc, &rect, EDGE_ETCHED, BF_TOP);
            break;
        case SS_ETCHEDVERT:
            rect.right = rect.left + 2;
            DrawEdge(dc, &rect, EDGE_ETCHED, BF_LEFT);
            break;
        case SS_ETCHEDFRAME:
            DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
            break;
        case SS_BLACKRECT:
            FillSystemColour(dc, rect, COLOR_WINDOWFRAME);
            break;
        case SS_GRAYRECT:
            FillSystemColour(dc, rect, COLOR_BTNSHADOW);
            break;
        case SS_WHITERECT:
            FillSystemColour(dc, rect, COLOR_BTNHIGHLIGHT);
            break;
        case SS_OWNERDRAW:
            PaintOwnerItem(control, dc);
            break;
        case SS_ICON: {
            // On the parent's colours, the icon centred (Windows sizes the control to it).
            HBRUSH own = nullptr;
            HBRUSH brush = ControlBackground(control, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, &own);
            FillRect(dc, &rect, brush);
            if (own) {
                DeleteObject(own);
            }
            DrawControlImage(dc, IconOf(control), IMAGE_ICON, rect, !IsWindowEnabled(control));
            break;
        }
        default: {
            // Must be a named object, so that it lasts until the end of the block and covers the
            // text drawing.
            ControlFontScope font(control, dc);
            PaintText(control, dc, rect);
            break;
        }
    }
}

LRESULT CALLBACK StaticProc(HWND control, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(control, &paint);
            if (dc) {
                Paint(control, dc);
                EndPaint(control, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND:
            // Reports the background as done, so nothing is filled ahead of WM_PAINT.
            return 1;
        case WM_SETTEXT:
        case WM_ENABLE: {
            // The default handling goes first, so that the repaint sees the new text or enabled
            // state.
            LRESULT result = DefWindowProcA(control, msg, wparam, lparam);
            InvalidateRect(control, nullptr, TRUE);
            return msg == WM_SETTEXT ? result : 0;
        }
        case WM_SETFONT:
            SetControlFont(control, reinterpret_cast<HFONT>(wparam));
            // The low word of lparam is the sender's wish for an immediate redraw.
            if (LOWORD(lparam)) {
                InvalidateRect(control, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(ControlFont(control));
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(IconOf(control));
        case STM_SETICON: {
            // Fetched before the entry is overwritten. The sender gets the old icon back, or null
            // on the first call, and can then destroy it.
            HICON previous = IconOf(control);
            Icons()[control] = reinterpret_cast<HICON>(wparam);
            InvalidateRect(control, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_NCDESTROY:
            // Handle values can be used again, and a leftover entry would give a later control
            // this one's icon.
            Icons().erase(control);
            ForgetControlFont(control);
            return DefWindowProcA(control, msg, wparam, lparam);
        default:
            return DefWindowProcA(control, msg, wparam, lparam);
    }
}

}  // namespace

void RegisterStaticClass() {
    WNDCLASSA existing;
    // Makes a second call harmless and leaves a class already registered under this name in place.
    if (GetClassInfoA(nullptr, kStaticClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = StaticProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kStaticClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
