/*
 * Runs the dialog around the layer list: it creates the list in place of a marker control,
 * stretches the contents with the window, and applies the four buttons to the current layer of
 * g_document. Each button handler that may change the layers ends in Refresh, since the list
 * caches its height. Resizing works by differences from the last recorded window size.
 */
#include "ui/LayerPanel.h"

#include "model/Document.h"
#include "render/ActiveView.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CLayerPanel, CDialog)
ON_BN_CLICKED(IDC_LAYER_NEW, OnNewLayer)
ON_BN_CLICKED(IDC_LAYER_DELETE, OnDeleteLayer)
ON_BN_CLICKED(IDC_LAYER_UP, OnLayerUp)
ON_BN_CLICKED(IDC_LAYER_DOWN, OnLayerDown)
END_MESSAGE_MAP()

namespace {

const char kDeleteQuestion[] = "このレイヤーを削除してよろしいですか?\n%s";

// A control's rectangle in the client coordinates of its dialog.
RECT ChildRect(HWND dialog, int id) {
    RECT rect = {0, 0, 0, 0};
    HWND child = ::GetDlgItem(dialog, id);
    if (child) {
        ::GetWindowRect(child, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(dialog, &corners[0]);
        ::ScreenToClient(dialog, &corners[1]);
        rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return rect;
}

}  // namespace

BOOL CLayerPanel::OnInitDialog() {
    // Recorded before the list exists: OnWndMsg ignores WM_SIZE until then, and the first
    // OnResized measures its change against this rectangle.
    GetWindowRect(&m_windowRect);
    // The frame only marks the list's place.
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_LAYER_LIST_FRAME), SW_HIDE);
    m_list.CreateList(this, ChildRect(m_hWnd, IDC_LAYER_LIST_FRAME));
    Refresh();
    return TRUE;
}

void CLayerPanel::Refresh() {
    if (::IsWindow(m_list.GetSafeHwnd())) {
        m_list.Refresh();
    }
    Invalidate();
}

void CLayerPanel::OnResized() {
    RECT now;
    GetWindowRect(&now);
    // Growing from 200 by 300 to 220 by 340 gives dx 20 and dy 40: the list grows by both, while
    // the bottom strip widens by 20 and moves down by 40 at the same height.
    int dx = (now.right - now.left) - (m_windowRect.right - m_windowRect.left);
    int dy = (now.bottom - now.top) - (m_windowRect.bottom - m_windowRect.top);
    if (::IsWindow(m_list.GetSafeHwnd())) {
        RECT list = ChildRect(m_hWnd, IDC_LAYER_LIST);
        m_list.MoveWindow(list.left, list.top, list.right - list.left + dx, list.bottom - list.top + dy);
    }
    if (HWND bottom = ::GetDlgItem(m_hWnd, IDC_LAYER_BOTTOM)) {
        RECT strip = ChildRect(m_hWnd, IDC_LAYER_BOTTOM);
        ::MoveWindow(bottom, strip.left, strip.top + dy, strip.right - strip.left + dx, strip.bottom - strip.top,
                     TRUE);
    }
    // Without this the next WM_SIZE would add the same difference again.
    m_windowRect = now;
}

BOOL CLayerPanel::OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    BOOL handled = CDialog::OnWndMsg(msg, wparam, lparam, result);
    if (msg == WM_SIZE && ::IsWindow(m_list.GetSafeHwnd())) {
        OnResized();
    }
    return handled;
}

void CLayerPanel::OnNewLayer() {
    g_document.AddLayer();
    Refresh();
}

void CLayerPanel::OnDeleteLayer() {
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    if (!layer) {
        return;
    }
    CString question;
    question.Format(kDeleteQuestion, layer->m_name.GetString());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    g_document.DeleteLayer(g_document.m_current);
    Refresh();
    RedrawActiveView();
}

void CLayerPanel::OnLayerUp() {
    int current = g_document.m_current;
    if (current >= 0 && current < g_document.m_layers.GetSize() - 1) {
        // Up means a higher index, as the last layer is listed on top. The targets are not
        // symmetrical: from layer 1, up passes 3 and down passes 0.
        g_document.MoveLayer(current, current + 2);
    }
    Refresh();
    RedrawActiveView();
}

void CLayerPanel::OnLayerDown() {
    int current = g_document.m_current;
    if (current > 0) {
        g_document.MoveLayer(current, current - 1);
    }
    Refresh();
    RedrawActiveView();
}
