/*
 * Shows the document's layers as rows with a check box, the last layer on top, and turns clicks
 * into changes of visibility, current layer and name. Nothing about the layers is cached except
 * the total height, so painting and hit testing read g_document afresh, and Refresh must follow a
 * change in the number of layers. Drawing and clicking share RowRect and LayerCheckBox, which
 * keeps them in step. The scroll position is a pixel offset in m_scrollPos; the scroll bar control
 * is set to follow it.
 */
#include "ui/LayerListWnd.h"

#include "model/Document.h"
#include "render/ActiveView.h"
#include "render/DashPlotter.h"
#include "render/GdiSelect.h"
#include "res/resource.h"
#include "ui/DialogFont.h"
#include "ui/RenameLayerDialog.h"

#include <PluginIf.h>
#include <windowsx.h>

#include <algorithm>

namespace {

const char kListClassName[] = "VelmoraLayerList";

void RegisterListClass() {
    WNDCLASSA wc = {};
    // A class can be registered only once per module, so a second list finds it here and reuses
    // it.
    if (GetClassInfoA(AfxGetInstanceHandle(), kListClassName, &wc)) {
        return;
    }
    wc.style = CS_HREDRAW | CS_VREDRAW;
    // CreateEx subclasses the window with the class library's procedure.
    wc.lpfnWndProc = &DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = nullptr;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = kListClassName;
    RegisterClassA(&wc);
}

int LayerCount() { return g_document.m_layers.GetSize(); }

}  // namespace

// A square with a margin of 4 pixels, for a row LAYER_ROW_HEIGHT high. DrawRow draws it and
// HitTest tests it, so the visible box is exactly the part that reacts.
RECT LayerCheckBox(const RECT& row) {
    return RECT{row.left + 4, row.top + 4, row.left + LAYER_ROW_HEIGHT - 4, row.bottom - 4};
}

BOOL CLayerListWnd::CreateList(CWnd* parent, const RECT& rect) {
    RegisterListClass();
    if (!CreateEx(WS_EX_CLIENTEDGE, kListClassName, "LayerList", WS_CHILD | WS_VISIBLE, rect, parent,
                  IDC_LAYER_LIST)) {
        return FALSE;
    }
    // The platform's windows have no frame of their own, so the vertical
    // scroll bar is a control along the right edge of the client area.
    RECT client;
    GetClientRect(&client);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    m_scrollBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, client.right - width, 0,
                                  width, client.bottom, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    // A WM_SIZE sent while the window was being created came before the scroll bar existed, so the
    // bar gets its range and page here.
    OnSize();
    return TRUE;
}

// The width left of the scroll bar, and 0 when the window is narrower than the bar.
int CLayerListWnd::RowsWidth() const {
    RECT client;
    GetClientRect(&client);
    return std::max(0, static_cast<int>(client.right) - (m_scrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0));
}

int CLayerListWnd::ClientHeight() const {
    RECT client;
    GetClientRect(&client);
    return client.bottom;
}

int CLayerListWnd::MaxScrollPos() const { return std::max(0, m_totalHeight - ClientHeight()); }

// Client coordinates, which may lie outside the visible part. With three layers and no scrolling,
// layer 2 is at the top and layer 0 starts at 2 * LAYER_ROW_HEIGHT.
RECT CLayerListWnd::RowRect(int layer) const {
    int n = LayerCount();
    int top = (n - layer - 1) * LAYER_ROW_HEIGHT - m_scrollPos;
    return RECT{0, top, RowsWidth(), top + LAYER_ROW_HEIGHT};
}

// Answers the layer under the point, or -1 below the last row and over the scroll bar.
int CLayerListWnd::HitTest(POINT point, int* inCheck) const {
    *inCheck = 0;
    for (int i = 0; i < LayerCount(); ++i) {
        RECT row = RowRect(i);
        if (PtInRect(&row, point)) {
            RECT check = LayerCheckBox(row);
            *inCheck = PtInRect(&check, point) ? 1 : 0;
            return i;
        }
    }
    return -1;
}

void CLayerListWnd::SetScrollRange() {
    m_totalHeight = LayerCount() * LAYER_ROW_HEIGHT;
    // The page goes with the range: a scroll bar keeps no page larger than
    // its range, so a page set while the list was short would stay short.
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = m_totalHeight;
    info.nPage = static_cast<UINT>(ClientHeight());
    if (m_scrollBar) {
        ::SetScrollInfo(m_scrollBar, SB_CTL, &info, TRUE);
    }
}

// After layers are removed the old position may lie past the new end, so it is pulled back to the
// largest one allowed.
void CLayerListWnd::Refresh() {
    SetScrollRange();
    m_scrollPos = std::min(m_scrollPos, MaxScrollPos());
    Invalidate();
}

// Resizing returns the list to the top: the bar's position and m_scrollPos are both set to 0, so
// that they agree.
void CLayerListWnd::OnSize() {
    RECT client;
    GetClientRect(&client);
    if (m_scrollBar) {
        int width = GetSystemMetrics(SM_CXVSCROLL);
        ::MoveWindow(m_scrollBar, client.right - width, 0, width, client.bottom, TRUE);
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        info.nMin = 0;
        info.nMax = m_totalHeight;
        info.nPage = static_cast<UINT>(client.bottom);
        info.nPos = 0;
        ::SetScrollInfo(m_scrollBar, SB_CTL, &info, TRUE);
    }
    if (m_totalHeight != 0) {
        m_scrollPos = 0;
        SetScrollRange();
    }
}

void CLayerListWnd::OnVScroll(int action) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // The thumb position is taken from here because the WM_VSCROLL message carries only 16 bits of
    // it.
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_scrollBar, SB_CTL, &info);
    int page = static_cast<int>(info.nPage);
    // With 200 pixels of rows and a page of 120 the last position is 80. The bar itself would go
    // to 81, as its range includes nMax, so the clamp below is needed for dragging too.
    int maxPos = std::max(0, info.nMax - page);
    int pos = m_scrollPos;
    switch (action) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK: pos = info.nTrackPos; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = maxPos; break;
        // The end of a drag needs no action, since SB_THUMBTRACK has already scrolled to each
        // position.
        default: return;
    }
    pos = std::clamp(pos, 0, maxPos);
    if (pos == m_scrollPos) {
        return;
    }
    // Moves the pixels already drawn and invalidates only the uncovered strip: going from 30 to 50
    // shifts the rows up by 20. The rectangle keeps the scroll bar out of it.
    RECT rows = {0, 0, RowsWidth(), ClientHeight()};
    ::ScrollWindow(m_hWnd, 0, m_scrollPos - pos, &rows, &rows);
    // Must be set before UpdateWindow, which paints the uncovered strip at once and places the
    // rows by this value.
    m_scrollPos = pos;
    ::SetScrollPos(m_scrollBar, SB_CTL, pos, TRUE);
    ::UpdateWindow(m_hWnd);
}

// k counts rows from the top of the list, so row k shows layer n - 1 - k. Only rows touching the
// client area are drawn; the space below the last one is filled with the window colour, which is
// the whole area when there are no layers.
void CLayerListWnd::Paint(HDC dc) {
    int n = LayerCount();
    int height = ClientHeight();
    int bottom = 0;
    for (int k = m_scrollPos / LAYER_ROW_HEIGHT; k <= (m_scrollPos + height) / LAYER_ROW_HEIGHT && k < n; ++k) {
        DrawRow(dc, n - 1 - k);
        bottom = (k + 1) * LAYER_ROW_HEIGHT - m_scrollPos;
    }
    RECT below = {0, std::max(0, bottom), RowsWidth(), height};
    if (below.top < below.bottom) {
        FillSolidRect(dc, below, GetSysColor(COLOR_WINDOW));
    }
}

void CLayerListWnd::DrawRow(HDC dc, int layer) {
    const CDrawLayer& drawn = g_document.m_layers[layer];
    bool current = layer == g_document.m_current;
    ScopedSelect selectFont(dc, DialogFontOf(::GetParent(m_hWnd)));

    RECT row = RowRect(layer);
    RECT box = row;
    GdiObject<HBRUSH> frame(CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW)));
    FrameRect(dc, &box, frame);
    InflateRect(&box, -1, -1);
    DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
    InflateRect(&box, -1, -1);
    FillSolidRect(dc, box, GetSysColor(current ? COLOR_HIGHLIGHT : COLOR_BTNFACE));

    RECT check = LayerCheckBox(row);
    DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | (drawn.m_visible ? DFCS_CHECKED : 0));

    RECT text = {check.right + 2, row.top, row.right, row.bottom};
    int previousMode = SetBkMode(dc, TRANSPARENT);
    COLORREF previousColour = SetTextColor(dc, GetSysColor(current ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    // DT_NOPREFIX shows an & in a layer name as it is, and a name too long for the row ends in
    // dots.
    DrawTextA(dc, drawn.m_name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}

// A click in the check box only switches the layer's visibility and leaves the current layer
// alone. A click elsewhere in the row makes that layer current and visible.
void CLayerListWnd::OnLeftDown(POINT point) {
    int inCheck = 0;
    int layer = HitTest(point, &inCheck);
    if (layer < 0) {
        return;
    }
    if (inCheck) {
        CDrawLayer& hit = g_document.m_layers[layer];
        hit.m_visible = hit.m_visible ? 0 : 1;  // the modified flag stays as it is
        RECT row = RowRect(layer);
        ::InvalidateRect(m_hWnd, &row, FALSE);
        ::UpdateWindow(m_hWnd);
        RedrawActiveView();
        return;
    }
    // The selection belongs to the layer being left, so it is cleared before SetCurrentLayer
    // changes which one is current.
    if (CDrawLayer* current = g_document.GetCurrentLayer(0)) {
        current->ClearSelection();
    }
    g_document.m_layers[layer].m_visible = 1;
    g_document.SetCurrentLayer(layer);
    RedrawActiveView();
}

void CLayerListWnd::OnRightDown(POINT point) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ID_LAYER_RENAME, "名前変更(&R)");
    AppendMenuA(menu, MF_STRING, ID_LAYER_DELETE, "削除(&D)");
    POINT screen = point;
    ClientToScreen(m_hWnd, &screen);
    // Waits for the choice and answers its id, or 0 when the menu is dismissed, which matches
    // neither command.
    UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    // Both act on the current layer, not on the row under the pointer.
    if (g_document.m_current < 0) {
        return;
    }
    if (command == ID_LAYER_RENAME) {
        RenameCurrentLayer();
    } else if (command == ID_LAYER_DELETE) {
        // Deleting takes the same way as a click on the panel's delete button. The message is
        // posted, so this handler has returned before the panel acts on it.
        HWND panel = ::GetParent(m_hWnd);
        ::PostMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_LAYER_DELETE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(panel, IDC_LAYER_DELETE)));
    }
}

// Needs a current layer; OnRightDown has checked that there is one. Cancelling leaves the name and
// the modified flag alone.
void CLayerListWnd::RenameCurrentLayer() {
    CDrawLayer& layer = g_document.m_layers[g_document.m_current];
    CRenameLayerDialog dialog(this);
    dialog.m_name = layer.m_name;
    if (dialog.DoModal() == IDOK) {
        layer.m_name = dialog.m_name;  // an empty name is taken as it is
        SetModified(1);
        RECT row = RowRect(g_document.m_current);
        ::InvalidateRect(m_hWnd, &row, FALSE);
    }
}

LRESULT CLayerListWnd::WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_hWnd, &ps);
            Paint(dc);
            EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // The GET_ macros keep the sign of the coordinates, which LOWORD and HIWORD would
            // lose.
            OnLeftDown(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            return 0;
        case WM_RBUTTONDOWN:
            OnRightDown(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            return 0;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wparam));
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        default:
            return CWnd::WindowProc(msg, wparam, lparam);
    }
}
