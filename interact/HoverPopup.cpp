/*
 * Draws and erases the hover popup directly on the view's window, without going through a repaint.
 * ShowFigurePopup first puts back the pixels under the previous popup, then saves those under the
 * new one and draws its frame, fill and text. HideFigurePopup puts them back for good. The calls
 * share g_saveUnder, which holds one saved area, and g_popupFigure, which keeps repeated moves
 * over one figure from redrawing.
 */
#include "interact/HoverPopup.h"

#include "model/Document.h"
#include "render/GdiSelect.h"

CSaveUnder g_saveUnder;
int g_popupFigure = -1;

namespace {

constexpr int kOffsetRight = 12;
constexpr int kSaveMargin = 10;
constexpr int kFrameMargin = 4;
// Where the host is told the popup stands: off the view, as the host expects.
constexpr POINT kStoredPoint = {-100, -900};

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
}

// A 1-pixel frame: one colour on the top and left, another on the bottom and right.
void Draw3dFrame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left lines stop one pixel short, so both shared corners take the bottom-right
    // colour.
    Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// The popup's font, made at its first showing and kept: every hover onto
// another figure would otherwise look the face up again.
CFont& PopupFont() {
    static CFont s_font;
    if (!s_font.GetSafeHandle()) s_font.CreatePointFont(90, "ＭＳ Ｐゴシック");
    return s_font;
}

}  // namespace

void ShowFigurePopup(UINT view, CDrawLayer* layer, UINT layerId, int x, int y, int figure) {
    bool last = HPI_IsLastPopup(view, layerId, 1);
    // The same figure is still shown: its box stays where it was first drawn and does not follow
    // the pointer. Only the host's popup entry is renewed when it is no longer the last one.
    if (g_popupFigure == figure) {
        if (!last) {
            HPI_RestorePopup(view);
            HPI_StorePopup(view, layerId, 1, kStoredPoint);
        }
        return;
    }
    const CDrawShape* shape = layer ? layer->GetShape(figure) : nullptr;
    if (!shape) {
        return;
    }
    HWND window = HPI_GetHwnd(view);
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    {
        // The font goes back before the context is released.
        ScopedSelect selectFont(dc, PopupFont());
        int previousMode = SetBkMode(dc, TRANSPARENT);
        SIZE eights = {0, 0};
        GetTextExtentPoint32A(dc, "88", 2, &eights);

        // The old popup must be erased before Save below, or its pixels would be kept as
        // background and put back later.
        HPI_RestorePopup(view);
        g_popupFigure = -1;
        g_saveUnder.Restore(dc);

        const CString& name = shape->m_name;
        SIZE extent = {0, 0};
        GetTextExtentPoint32A(dc, name, name.GetLength(), &extent);
        RECT box = {x + kOffsetRight, y, x + kOffsetRight + extent.cx, y + eights.cy};
        // A box past an edge is shifted, not cut: with client.right 500, a box of 462 to 542 moves
        // to 420 to 500. Top and left are corrected last, so a name wider than the view keeps its
        // beginning visible.
        if (box.right > client.right) OffsetRect(&box, client.right - box.right, 0);
        if (box.bottom > client.bottom) OffsetRect(&box, 0, client.bottom - box.bottom);
        if (box.top < client.top) OffsetRect(&box, 0, client.top - box.top);
        if (box.left < client.left) OffsetRect(&box, client.left - box.left, 0);

        // The margin of 10 covers all that is drawn below, as the frame reaches only 3 pixels
        // beyond the box (4 out, 1 back).
        g_saveUnder.Save(dc, box.left - kSaveMargin, box.top - kSaveMargin, box.right - box.left + 2 * kSaveMargin,
                         box.bottom - box.top + 2 * kSaveMargin);
        g_popupFigure = figure;
        HPI_StorePopup(view, layerId, 1, kStoredPoint);

        RECT frame = box;
        InflateRect(&frame, kFrameMargin, kFrameMargin);
        InflateRect(&frame, -1, -1);
        Draw3dFrame(dc, frame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        InflateRect(&frame, -1, -1);
        Fill(dc, frame, GetSysColor(COLOR_INFOBK));
        ExtTextOutA(dc, box.left, box.top, ETO_CLIPPED, &box, name, static_cast<UINT>(name.GetLength()), nullptr);

        SetBkMode(dc, previousMode);
    }
    ReleaseDC(window, dc);
}

void HideFigurePopup(HWND window) {
    HDC dc = GetDC(window);
    g_saveUnder.Restore(dc);
    ReleaseDC(window, dc);
    g_popupFigure = -1;
}

void DiscardFigurePopup() { g_saveUnder.Discard(); }
