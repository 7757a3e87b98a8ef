// The default frame of a window: its layout from the styles and the
// system's metrics, what lies under a point, and its painting in the
// classic look (raised outer edges, the caption bar, the close box).
#include "window/non_client.h"

#include <algorithm>
#include <string>

#include "window/window.h"

namespace vp::impl {
namespace {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask is compared: a window with
// WS_BORDER alone has no caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// A dialog frame: WS_DLGFRAME (WS_CAPTION among them) or WS_EX_DLGMODALFRAME.
bool HasDialogFrame(DWORD style, DWORD exStyle) {
    return (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME);
}

// The outer frame: a sizing frame, else a dialog frame, else a thin
// border; a static edge adds its line outside a thin border.
int OuterFrameWidth(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) {
        return GetSystemMetrics(SM_CXFRAME);
    }
    if (HasDialogFrame(style, exStyle)) {
        return GetSystemMetrics(SM_CXDLGFRAME);
    }
    // With a border metric of 1, WS_BORDER and WS_EX_STATICEDGE together give 2. The one width
    // serves all four sides.
    int width = (style & WS_BORDER) ? GetSystemMetrics(SM_CXBORDER) : 0;
    if (exStyle & WS_EX_STATICEDGE) {
        width += GetSystemMetrics(SM_CXBORDER);
    }
    return width;
}

void Fill(HDC dc, const RECT& rect, int colourIndex) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Draws a single ring one unit thick; PaintBorders shrinks the rectangle between calls to build a
// wider frame.
void Frame(HDC dc, const RECT& rect, int colourIndex) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The X of the close box, two pixels thick, in the box's middle.
void PaintCross(HDC dc, const RECT& box, COLORREF colour) {
    // A 16 by 14 box gives size 6, starting 5 in from the left and 4 down. Boxes with a side under
    // 10 get no cross.
    int size = std::min(box.right - box.left, box.bottom - box.top) - 8;
    if (size < 2) {
        return;
    }
    int left = box.left + (box.right - box.left - size) / 2;
    int top = box.top + (box.bottom - box.top - size) / 2;
    for (int i = 0; i < size; ++i) {
        for (int thick = 0; thick < 2; ++thick) {
            SetPixel(dc, left + i + thick, top + i, colour);
            SetPixel(dc, left + size - 1 - i + thick, top + i, colour);
        }
    }
}

// Expects a caption that is not empty, as PaintFrame checks. The bar's last row is kept apart as a
// line in the button face colour.
void PaintCaption(HDC dc, HWND hwnd, const FrameLayout& layout, bool active) {
    RECT bar = layout.m_caption;
    bar.bottom -= 1;
    Fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT line{layout.m_caption.left, bar.bottom, layout.m_caption.right, layout.m_caption.bottom};
    Fill(dc, line, COLOR_BTNFACE);

    const Window* window = FindWindowRecord(hwnd);
    const std::string text = window ? window->m_text : std::string();
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(dc, bold);
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF colour = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The text ends two pixels before the close box, or before the bar's end when the box is
    // empty, which stands for no box.
    RECT area{bar.left + 3, bar.top, (IsRectEmpty(&layout.m_closeBox) ? bar.right : layout.m_closeBox.left) - 2,
              bar.bottom};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, previous);
    DeleteObject(bold);

    if (!IsRectEmpty(&layout.m_closeBox)) {
        RECT box = layout.m_closeBox;
        DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        PaintCross(dc, layout.m_closeBox, GetSysColor(COLOR_BTNTEXT));
    }
}

// The outer frame from the window's edge inwards.
void PaintBorders(HDC dc, DWORD style, DWORD exStyle, const FrameLayout& layout, int width, int height, bool active) {
    RECT outer{0, 0, width, height};
    if ((style & WS_THICKFRAME) || HasDialogFrame(style, exStyle)) {
        DrawEdge(dc, &outer, EDGE_RAISED, BF_RECT | BF_ADJUST);
        int colour = (style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_BTNFACE;
        // EDGE_RAISED has already taken two pixels and BF_ADJUST moved `outer` inside them, so
        // counting starts at 2: a border of 4 gets two more rings.
        for (int ring = 2; ring < layout.m_border; ++ring) {
            Frame(dc, outer, colour);
            InflateRect(&outer, -1, -1);
        }
        return;
    }
    if (exStyle & WS_EX_STATICEDGE) {
        // BF_ADJUST shrinks `outer` by the line just drawn, so that a WS_BORDER line lands inside
        // it, matching the sum in OuterFrameWidth.
        DrawEdge(dc, &outer, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    if (style & WS_BORDER) {
        Frame(dc, outer, COLOR_WINDOWFRAME);
    }
}

}  // namespace

// Works inwards from the window's edge, in coordinates relative to its top left corner. Painting,
// hit testing and AdjustWindowRectEx all use this layout, so a change here moves all three
// together. With a border of 3, a caption of 18 and a client edge of 2, a 200 by 100 window has
// its client area at 5, 23, 195, 95.
FrameLayout LayOutFrame(DWORD style, DWORD exStyle, int width, int height) {
    FrameLayout layout;
    layout.m_border = OuterFrameWidth(style, exStyle);
    RECT inside{0, 0, width, height};
    InflateRect(&inside, -layout.m_border, -layout.m_border);
    if (HasCaption(style)) {
        // In a window too low for a full caption the bar shrinks to the height left, down to 0.
        int bar = std::min<int>(GetSystemMetrics(SM_CYCAPTION), std::max<LONG>(inside.bottom - inside.top, 0));
        layout.m_caption = RECT{inside.left, inside.top, inside.right, inside.top + bar};
        inside.top += bar;
        if (style & WS_SYSMENU) {
            // Two pixels in from the bar's right and top, as the buttons sit.
            int boxWidth = GetSystemMetrics(SM_CXSIZE) - 2;
            int boxHeight = GetSystemMetrics(SM_CYSIZE) - 4;
            RECT box{layout.m_caption.right - 2 - boxWidth, layout.m_caption.top + 2, layout.m_caption.right - 2,
                     layout.m_caption.top + 2 + boxHeight};
            // The box is set only if it fits across the bar and ends above the bar's bottom.
            if (box.left >= layout.m_caption.left && box.bottom < layout.m_caption.bottom) {
                layout.m_closeBox = box;
            }
        }
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        InflateRect(&inside, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    }
    // A window smaller than its frame gets an empty client area rather than an inverted one.
    inside.right = std::max(inside.right, inside.left);
    inside.bottom = std::max(inside.bottom, inside.top);
    layout.m_client = inside;
    return layout;
}

// The result is in the same coordinates as `window`, whose size need not be the window's present
// one.
RECT ClientFromWindowRect(HWND hwnd, const RECT& window) {
    FrameLayout layout = LayOutFrame(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)),
                                     static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)),
                                     window.right - window.left, window.bottom - window.top);
    RECT client = layout.m_client;
    OffsetRect(&client, window.left, window.top);
    return client;
}

LRESULT FrameHitTest(HWND hwnd, POINT screenPoint) {
    RECT rect;
    if (!GetWindowRect(hwnd, &rect) || !PtInRect(&rect, screenPoint)) {
        return HTNOWHERE;
    }
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    FrameLayout layout = LayOutFrame(style, exStyle, rect.right - rect.left, rect.bottom - rect.top);
    POINT at{screenPoint.x - rect.left, screenPoint.y - rect.top};
    // The close box lies within the caption, so it has to be tested before it.
    if (PtInRect(&layout.m_client, at)) {
        return HTCLIENT;
    }
    if (PtInRect(&layout.m_closeBox, at)) {
        return HTCLOSE;
    }
    if (PtInRect(&layout.m_caption, at)) {
        return HTCAPTION;
    }
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    bool inFrame = at.x < layout.m_border || at.y < layout.m_border || at.x >= width - layout.m_border ||
                   at.y >= height - layout.m_border;
    if (!inFrame) {
        return HTBORDER;  // the client edge
    }
    if (!(style & WS_THICKFRAME)) {
        return HTBORDER;
    }
    // The corners reach as far along the edges as a caption button is wide.
    int corner = GetSystemMetrics(SM_CYCAPTION) + layout.m_border;
    // Near the top or bottom the side zones widen from the border to `corner`, and the top and
    // bottom zones do the same near the sides. With a border of 4 and a caption of 18, `corner` is
    // 22: in a 200 by 100 window, 10, 1 and 1, 10 both answer HTTOPLEFT, while 50, 1 answers
    // HTTOP.
    bool left = at.x < (at.y < corner || at.y >= height - corner ? corner : layout.m_border);
    bool right = at.x >= width - (at.y < corner || at.y >= height - corner ? corner : layout.m_border);
    bool top = at.y < (at.x < corner || at.x >= width - corner ? corner : layout.m_border);
    bool bottom = at.y >= height - (at.x < corner || at.x >= width - corner ? corner : layout.m_border);
    // The second half catches points on the side borders that are close enough to the top to count
    // as a corner.
    if (at.y < layout.m_border || (top && (at.x < layout.m_border || at.x >= width - layout.m_border))) {
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    }
    if (at.y >= height - layout.m_border ||
        (bottom && (at.x < layout.m_border || at.x >= width - layout.m_border))) {
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    }
    // What remains lies on a side border between the corners, so not left means right.
    return at.x < layout.m_border ? HTLEFT : HTRIGHT;
}

void PaintFrame(HWND hwnd, bool active) {
    RECT rect;
    if (!GetWindowRect(hwnd, &rect)) {
        return;
    }
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    FrameLayout layout = LayOutFrame(style, exStyle, width, height);
    HDC dc = GetWindowDC(hwnd);
    if (!dc) {
        return;
    }
    PaintBorders(dc, style, exStyle, layout, width, height, active);
    if (!IsRectEmpty(&layout.m_caption)) {
        PaintCaption(dc, hwnd, layout, active);
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        // The layout's client area already excludes the sunken edge, so it is grown back by the
        // edge's width to draw around it.
        RECT edge = layout.m_client;
        InflateRect(&edge, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    ReleaseDC(hwnd, dc);
}

}  // namespace vp::impl

using namespace vp::impl;

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) {
        return FALSE;
    }
    // The frame's parts do not depend on the size: lay out a large window and
    // grow the rectangle by what lies around its client area.
    constexpr int kProbe = 1000;
    FrameLayout layout = LayOutFrame(style, exStyle, kProbe, kProbe);
    // With a border of 3 and a caption of 18 the probe's client area is 3, 21, 997, 997, so 0, 0,
    // 300, 200 becomes -3, -21, 303, 203.
    rect->left -= layout.m_client.left;
    rect->top -= layout.m_client.top;
    rect->right += kProbe - layout.m_client.right;
    rect->bottom += kProbe - layout.m_client.bottom;
    // LayOutFrame knows nothing of menus, so a single menu row is added here.
    if (menu) {
        rect->top -= GetSystemMetrics(SM_CYMENU);
    }
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
