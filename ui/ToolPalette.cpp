/*
 * Runs the tool palette: it picks the current tool, edits the line and fill attributes, and offers
 * undo, redo, the edit lock and the layer panel. m_attrs holds the attributes; LoadAttributes
 * shows them in the controls, and a change by the user goes back into m_attrs and on to the
 * selected figures. The buttons are owner-drawn, so state changes only invalidate them and
 * DrawImageButton works out their look. The interaction code reaches the palette through the
 * callbacks set in LinkPaletteToInteraction.
 */
#include "ui/ToolPalette.h"

#include "interact/PaletteLink.h"
#include "interact/ToolState.h"
#include "model/Document.h"
#include "model/PluginIds.h"
#include "model/Undo.h"
#include "render/ActiveView.h"
#include "render/DashPlotter.h"
#include "render/FillPattern.h"
#include "render/GdiSelect.h"
#include "res/resource.h"
#include "ui/AttributeControls.h"
#include "ui/ColourChoice.h"
#include "ui/DialogFont.h"
#include "ui/FeatureBar.h"
#include "ui/Theme.h"

#include <PluginIf.h>

namespace {

// The twelve image buttons and the image each shows.
struct ImageButton {
    int id;
    int image;
};
// The image numbers are positions in g_toolImages. A button needs an entry here both to become
// owner-drawn and to be painted.
constexpr ImageButton kImageButtons[] = {
    {IDC_TOOL_FIRST + 0, 0}, {IDC_TOOL_FIRST + 1, 1}, {IDC_TOOL_FIRST + 2, 2}, {IDC_TOOL_FIRST + 3, 3},
    {IDC_TOOL_FIRST + 4, 4}, {IDC_TOOL_FIRST + 5, 5}, {IDC_TOOL_FIRST + 6, 6}, {IDC_TOOL_FIRST + 7, 7},
    {IDC_TOOL_FIRST + 8, 8}, {IDC_UNDO, 9},           {IDC_REDO, 10},          {IDC_EDIT_LOCK, 11},
};

// The controls with tooltips, in the order they are registered; the text of
// the n-th is string IDS_TOOLTIP_FIRST + its number below.
struct ToolTipOf {
    int id;
    int text;
};
constexpr ToolTipOf kToolTips[] = {
    {IDC_LAYER_LIST_BUTTON, 0}, {IDC_TOOL_FIRST + 0, 1}, {IDC_UNDO, 2},          {IDC_REDO, 3},
    {IDC_TOOL_FIRST + 1, 4},    {IDC_TOOL_FIRST + 2, 5}, {IDC_TOOL_FIRST + 3, 6}, {IDC_TOOL_FIRST + 4, 7},
    {IDC_TOOL_FIRST + 5, 8},    {IDC_TOOL_FIRST + 6, 9}, {IDC_TOOL_FIRST + 7, 10}, {IDC_TOOL_FIRST + 8, 11},
    {IDC_LINE_COLOUR, 12},      {IDC_LINE_WIDTH, 13},    {IDC_LINE_STYLE, 14},    {IDC_FILL_COLOUR, 15},
    {IDC_FILL_PATTERN, 16},     {IDC_EDIT_LOCK, 17},
};

// The -1 lets DrawItem tell that a control is not one of the image buttons.
int ImageOf(int id) {
    for (const ImageButton& button : kImageButtons) {
        if (button.id == id) return button.image;
    }
    return -1;
}

LRESULT SendItem(HWND dialog, int id, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) {
    return ::SendDlgItemMessageA(dialog, id, msg, wparam, lparam);
}

}  // namespace

BEGIN_MESSAGE_MAP(CToolPalette, CDialog)
ON_COMMAND_RANGE(IDC_TOOL_FIRST, IDC_TOOL_LAST, OnToolButton)
ON_BN_CLICKED(IDC_UNDO, OnUndo)
ON_BN_CLICKED(IDC_REDO, OnRedo)
ON_BN_CLICKED(IDC_EDIT_LOCK, OnEditLock)
ON_BN_CLICKED(IDC_LAYER_LIST_BUTTON, OnLayerList)
ON_BN_CLICKED(IDC_LINE_COLOUR, OnLineColour)
ON_BN_CLICKED(IDC_FILL_COLOUR, OnFillColour)
ON_CBN_SELCHANGE(IDC_LINE_WIDTH, OnLineWidth)
ON_CBN_SELCHANGE(IDC_LINE_STYLE, OnLineStyle)
ON_CBN_SELCHANGE(IDC_FILL_PATTERN, OnFillPattern)
END_MESSAGE_MAP()

BOOL CToolPalette::OnInitDialog() {
    // The lists must be filled before LoadAttributes can select entries in them.
    FillWidthAndPatternLists(m_hWnd);
    // The twelve image buttons draw themselves.
    for (const ImageButton& button : kImageButtons) {
        HWND control = ::GetDlgItem(m_hWnd, button.id);
        // The button type is a number in the low style bits, not a set of flags, so the old type
        // is masked out before the owner-draw type is put in.
        LONG style = ::GetWindowLongA(control, GWL_STYLE);
        ::SetWindowLongA(control, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
    }
    m_styleCombo.Attach(::GetDlgItem(m_hWnd, IDC_LINE_STYLE));
    FillStyleList(m_styleCombo);
    LoadAttributes();
    SetUpToolTips();
    // Set last: tooltip relaying and the handling of moves stay off until the controls are ready.
    m_initialized = 1;
    return TRUE;
}

void CToolPalette::SetUpToolTips() {
    m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    for (const ToolTipOf& tip : kToolTips) {
        CWnd* control = GetDlgItem(tip.id);
        // A control absent from the dialog simply gets no tooltip.
        if (!control) continue;
        CString text;
        text.LoadString(IDS_TOOLTIP_FIRST + tip.text);
        RECT client;
        control->GetClientRect(&client);
        m_toolTip.AddTool(control, text, &client, static_cast<UINT_PTR>(tip.id));
    }
    m_toolTip.Activate(TRUE);
}

BOOL CToolPalette::PreTranslateMessage(MSG* msg) {
    // Every mouse message but the double-clicks.
    if (m_initialized && msg->message >= WM_MOUSEMOVE && msg->message <= WM_MBUTTONUP &&
        msg->message != WM_LBUTTONDBLCLK && msg->message != WM_RBUTTONDBLCLK) {
        // The mouse messages go to the buttons, so the tooltip control learns of the cursor only
        // through this relay.
        m_toolTip.RelayEvent(msg);
    }
    return CDialog::PreTranslateMessage(msg);
}

// Serves both the palette's own buttons and the showTool callback. A number outside the range
// leaves the current tool as it is.
void CToolPalette::SelectTool(int tool) {
    if (tool < 0 || tool >= TOOL_COUNT) {
        return;
    }
    m_currentTool = tool;
    // m_currentTool drives the drawing of the buttons, g_toolState the interaction. Both are set
    // here so that they agree.
    g_toolState.SetTool(tool);
    // The buttons show which tool is current.
    for (int id = IDC_TOOL_FIRST; id <= IDC_TOOL_LAST; ++id) {
        ::InvalidateRect(::GetDlgItem(m_hWnd, id), nullptr, FALSE);
    }
}

// Goes from m_attrs to the controls. Selecting an entry with CB_SETCURSEL sends no CBN_SELCHANGE,
// so showing attributes does not apply them to the selection.
void CToolPalette::LoadAttributes() {
    m_widthIndex = m_attrs.lineWidth;
    // The attribute stores a style code while the combo box needs a position; OnLineStyle converts
    // the other way.
    m_styleIndex = StyleListIndex(m_attrs.lineStyle);
    m_patternIndex = m_attrs.fillPattern;
    SendItem(m_hWnd, IDC_LINE_WIDTH, CB_SETCURSEL, static_cast<WPARAM>(m_widthIndex));
    SendItem(m_hWnd, IDC_LINE_STYLE, CB_SETCURSEL, static_cast<WPARAM>(m_styleIndex));
    SendItem(m_hWnd, IDC_FILL_PATTERN, CB_SETCURSEL, static_cast<WPARAM>(m_patternIndex));
    for (int id : {IDC_LINE_COLOUR, IDC_FILL_COLOUR}) {
        HWND swatch = ::GetDlgItem(m_hWnd, id);
        ::InvalidateRect(swatch, nullptr, FALSE);
        ::UpdateWindow(swatch);
    }
}

// Reads positions only and leaves m_attrs alone; each handler then converts the one it is for. A
// list without a selection gives -1.
void CToolPalette::ReadControls() {
    m_widthIndex = static_cast<int>(SendItem(m_hWnd, IDC_LINE_WIDTH, CB_GETCURSEL));
    m_styleIndex = static_cast<int>(SendItem(m_hWnd, IDC_LINE_STYLE, CB_GETCURSEL));
    m_patternIndex = static_cast<int>(SendItem(m_hWnd, IDC_FILL_PATTERN, CB_GETCURSEL));
}

void CToolPalette::ApplyToSelection() {
    if (CDrawLayer* layer = g_document.GetCurrentLayer(0)) {
        // The whole attribute set is applied, not just the value that changed, so selected figures
        // also take on the palette's other attributes.
        layer->ApplyAttributesToSelection(m_attrs);
    }
    HPI_UpdateView(HPI_GetActiveView(), 1);
}

// The button ids are consecutive in tool order: IDC_TOOL_FIRST + 3 selects tool 3.
void CToolPalette::OnToolButton(UINT id) { SelectTool(static_cast<int>(id) - IDC_TOOL_FIRST); }

void CToolPalette::OnUndo() {
    Undo();
    RefreshLayerPanel();
    RedrawActiveView();
}

void CToolPalette::OnRedo() {
    Redo();
    RefreshLayerPanel();
    RedrawActiveView();
}

void CToolPalette::OnEditLock() {
    // The button shows the shared lock, which others may have changed.
    m_locked = g_editLock ? 0 : 1;
    // The new state is derived from the shared flag rather than from m_locked, which may be out of
    // date until the next drawing.
    g_editLock = m_locked;
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_EDIT_LOCK), nullptr, FALSE);
}

void CToolPalette::OnLayerList() { ShowLayerPanel(); }

void CToolPalette::OnLineColour() {
    // The dialog works directly on m_attrs, so the new colour is in place when the attributes are
    // applied below.
    ChooseColour(this, &m_attrs.lineColor);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_LINE_COLOUR), nullptr, FALSE);
    ReadControls();
    ApplyToSelection();
}

void CToolPalette::OnFillColour() {
    ChooseColour(this, &m_attrs.fillColor);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FILL_COLOUR), nullptr, FALSE);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FILL_PATTERN), nullptr, FALSE);
    ReadControls();
    ApplyToSelection();
}

void CToolPalette::OnLineWidth() {
    ReadControls();
    // The width is the list position itself, so position 3 is stored as 3; no selection (-1)
    // becomes 1.
    m_attrs.lineWidth = m_widthIndex < 0 ? 1 : m_widthIndex;
    ApplyToSelection();
}

void CToolPalette::OnLineStyle() {
    ReadControls();
    m_attrs.lineStyle = StyleCodeAt(m_styleIndex);
    ApplyToSelection();
}

void CToolPalette::OnFillPattern() {
    ReadControls();
    m_attrs.fillPattern = m_patternIndex;
    ApplyToSelection();
}

BOOL CToolPalette::OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    switch (msg) {
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            *result = TRUE;
            return TRUE;
        // Windows sends this while the owner-drawn lists are being created, before OnInitDialog,
        // so it must not depend on m_initialized. Other controls fall through to the base class.
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
            if (measure->CtlID == IDC_LINE_STYLE || measure->CtlID == IDC_FILL_PATTERN) {
                measure->itemHeight = AttributeItemHeight(m_hWnd);
                *result = TRUE;
                return TRUE;
            }
            break;
        }
        case WM_ENTERSIZEMOVE:
            if (m_initialized) {
                ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                // Makes the end of a move count only if its start was seen.
                m_moving = 1;
            }
            break;
        case WM_EXITSIZEMOVE:
            if (m_initialized && m_moving) {
                m_moving = 0;
                // The parent gets the cursor position in its own client coordinates, x in the low
                // and y in the high 16 bits. Posting instead of sending lets this handler finish
                // before the parent reacts.
                POINT cursor;
                ::GetCursorPos(&cursor);
                HWND parent = ::GetParent(m_hWnd);
                ::ScreenToClient(parent, &cursor);
                ::PostMessageA(parent, WM_PALETTE_MOVED, g_panelId, MAKELPARAM(cursor.x, cursor.y));
            }
            break;
        default:
            break;
    }
    return CDialog::OnWndMsg(msg, wparam, lparam, result);
}

void CToolPalette::DrawItem(const DRAWITEMSTRUCT& item) {
    // A change of focus alone draws nothing.
    if (!(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        return;
    }
    switch (item.CtlID) {
        case IDC_LINE_COLOUR:
            DrawColourSwatch(item, m_attrs.lineColor);
            break;
        case IDC_FILL_COLOUR:
            DrawColourSwatch(item, m_attrs.fillColor);
            break;
        case IDC_LINE_STYLE:
            DrawLineStyleItem(item);
            break;
        case IDC_FILL_PATTERN:
            DrawFillPatternItem(item, DialogFontOf(m_hWnd));
            break;
        default:
            if (ImageOf(static_cast<int>(item.CtlID)) >= 0) {
                DrawImageButton(item);
            }
            break;
    }
}

// Draws frame, then image, then closes the theme. The look is taken from the current state at each
// call, so invalidating a button is enough to update it.
void CToolPalette::DrawImageButton(const DRAWITEMSTRUCT& item) {
    int id = static_cast<int>(item.CtlID);
    // The lock button shows the shared flag, whoever changed it.
    m_locked = g_editLock ? 1 : 0;
    // Three cases look pressed: a button held down, the current tool's button, and the lock button
    // while the lock is on. With m_currentTool at 2, the button IDC_TOOL_FIRST + 2 stays down
    // after the click.
    bool pressed = (item.itemState & ODS_SELECTED) || (id >= IDC_TOOL_FIRST && id <= IDC_TOOL_LAST &&
                                                        id - IDC_TOOL_FIRST == m_currentTool) ||
                   (id == IDC_EDIT_LOCK && m_locked);
    bool disabled = (item.itemState & ODS_DISABLED) != 0;
    HDC dc = item.hDC;
    const RECT& rect = item.rcItem;
    HTHEME theme = BeginThemedButton(m_hWnd, dc, rect, pressed, disabled);
    // Centres the image: a button from 10 to 40 has its middle at 25, and half the image size is
    // taken off that.
    int x = rect.left + (rect.right - rect.left) / 2 - TOOL_IMAGE_SIZE / 2;
    int y = rect.top + (rect.bottom - rect.top) / 2 - TOOL_IMAGE_SIZE / 2;
    int saved = SaveDC(dc);
    // Keeps a large image off the two outer pixels of the frame; RestoreDC lifts the clip again.
    IntersectClipRect(dc, rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    if (disabled) {
        // Blends the image half with the window colour, which makes it look faded.
        ImageList_DrawEx(g_toolImages, ImageOf(id), dc, x, y, 0, 0, CLR_NONE, GetSysColor(COLOR_WINDOW),
                         ILD_TRANSPARENT | ILD_BLEND50);
    } else {
        ImageList_Draw(g_toolImages, ImageOf(id), dc, x, y, ILD_TRANSPARENT);
    }
    RestoreDC(dc, saved);
    // Needed for each BeginThemedButton; a null theme is ignored.
    EndThemedButton(theme);
}

// The callbacks look at g_toolPalette when they are called, not when they are set, so linking may
// happen before the palette exists. Without a palette, attributes returns a default LineFillAttr
// and the other two do nothing.
void LinkPaletteToInteraction() {
    g_paletteLink.attributes = [] { return g_toolPalette ? g_toolPalette->m_attrs : LineFillAttr(); };
    g_paletteLink.showAttributes = [](const LineFillAttr& attrs) {
        if (g_toolPalette) {
            // Replaces the palette's attributes and shows them, without applying them to any
            // figure.
            g_toolPalette->m_attrs = attrs;
            g_toolPalette->LoadAttributes();
        }
    };
    g_paletteLink.showTool = [](int tool) {
        if (g_toolPalette) {
            g_toolPalette->SelectTool(tool);
        }
    };
}
