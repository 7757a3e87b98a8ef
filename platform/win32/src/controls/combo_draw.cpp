// Drawing the combo box: the closed control with its selection field and
// drop button, and the rows of the open list. Owner-drawn combo boxes have
// their parent draw each item through WM_DRAWITEM.
#include <algorithm>

#include "controls/combo_box.h"
#include "controls/visual_style.h"

namespace vp::impl {
namespace {

void Fill(HDC dc, const RECT& rect, int colourIndex) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawItemText(const ComboBox& combo, HDC dc, int item, const RECT& rect, UINT state);

// One item as the control draws it itself: the row in the window colour, or
// the highlight colour when selected, with its text.
void DrawOwnItem(const ComboBox& combo, HDC dc, int item, const RECT& rect, UINT state) {
    bool selected = (state & ODS_SELECTED) != 0;
    bool disabled = (state & ODS_DISABLED) != 0;
    Fill(dc, rect, disabled ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    DrawItemText(combo, dc, item, rect, state);
}

void DrawItemText(const ComboBox& combo, HDC dc, int item, const RECT& rect, UINT state) {
    bool selected = (state & ODS_SELECTED) != 0;
    bool disabled = (state & ODS_DISABLED) != 0;
    if (item < 0 || item >= ComboCount(combo)) {
        return;
    }
    const std::string& text = combo.m_items[static_cast<size_t>(item)].m_text;
    HGDIOBJ previousFont = SelectObject(dc, combo.m_font);
    int previousMode = SetBkMode(dc, TRANSPARENT);
    COLORREF previousColour =
        SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = rect;
    textRect.left += 2;
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

// One item drawn by the parent. The drawing is kept inside the item, and
// the context is given back as it was lent.
void DrawOwnerItem(const ComboBox& combo, HDC dc, int item, const RECT& rect, UINT state) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(combo.m_id);
    draw.itemID = static_cast<UINT>(item);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = combo.m_hwnd;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = item >= 0 && item < ComboCount(combo) ? combo.m_items[static_cast<size_t>(item)].m_data : 0;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, combo.m_font);
    SendMessageA(GetParent(combo.m_hwnd), WM_DRAWITEM, static_cast<WPARAM>(combo.m_id),
                 reinterpret_cast<LPARAM>(&draw));
    RestoreDC(dc, saved);
}

void DrawItem(const ComboBox& combo, HDC dc, int item, const RECT& rect, UINT state) {
    if (ComboIsOwnerDrawn(combo)) {
        DrawOwnerItem(combo, dc, item, rect, state);
    } else {
        DrawOwnItem(combo, dc, item, rect, state);
    }
}

void DrawScrollBar(const ComboListLayout& layout, HDC dc) {
    Fill(dc, layout.m_scrollBar, COLOR_SCROLLBAR);
    RECT up = layout.m_upArrow;
    RECT down = layout.m_downArrow;
    DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
    DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
    if (!IsRectEmpty(&layout.m_thumb)) {
        RECT thumb = layout.m_thumb;
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// The frame and drop button; answers the field's rectangle inside them.
RECT DrawClassicFrame(const ComboBox& combo, HDC dc, const RECT& client, bool enabled) {
    RECT inside = client;
    DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, inside, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    RECT button{std::max(inside.left, inside.right - kComboButtonWidth), inside.top, inside.right, inside.bottom};
    UINT buttonState = DFCS_SCROLLCOMBOBOX | (combo.m_list ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &button, DFC_SCROLL, buttonState);
    return RECT{inside.left + 1, inside.top + 1, button.left - 1, inside.bottom - 1};
}

// With a visual style the read-only list wears a button's face, pressed
// while its list is open, and the drop arrow on its right.
RECT DrawThemedFrame(const ComboBox& combo, const ScopedControlTheme& theme, HDC dc, const RECT& client,
                     bool enabled) {
    int state = !enabled ? CBRO_DISABLED : combo.m_list ? CBRO_PRESSED : CBRO_NORMAL;
    theme.DrawBackground(dc, CP_READONLY, state, client);
    RECT button{std::max(client.left, client.right - kComboButtonWidth), client.top, client.right, client.bottom};
    int buttonState = !enabled ? CBXS_DISABLED : combo.m_list ? CBXS_PRESSED : CBXS_NORMAL;
    theme.DrawBackground(dc, CP_DROPDOWNBUTTONRIGHT, buttonState, button);
    return RECT{client.left + kComboFrame, client.top + kComboFrame, button.left, client.bottom - kComboFrame};
}

RECT DropButtonRect(const RECT& client) {
    // Inside the two-pixel sunken edge, on the right.
    RECT inside = client;
    InflateRect(&inside, -(kComboFrame - 1), -(kComboFrame - 1));
    return RECT{std::max(inside.left, inside.right - kComboButtonWidth), inside.top, inside.right, inside.bottom};
}

// The editable control: the field's frame and the drop button; the edit
// child paints the text over the field.
void PaintEditableFrame(const ComboBox& combo, HDC dc, const RECT& client, bool enabled) {
    ScopedControlTheme theme(combo.m_hwnd, L"COMBOBOX");
    RECT button = DropButtonRect(client);
    if (theme.Active()) {
        int border = !enabled ? CBB_DISABLED : combo.m_focused ? CBB_FOCUSED : CBB_NORMAL;
        theme.DrawBackground(dc, CP_BORDER, border, client);
        int state = !enabled ? CBXS_DISABLED : combo.m_list ? CBXS_PRESSED : CBXS_NORMAL;
        theme.DrawBackground(dc, CP_DROPDOWNBUTTON, state, button);
        return;
    }
    RECT inside = client;
    DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, inside, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    UINT buttonState = DFCS_SCROLLCOMBOBOX | (combo.m_list ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &button, DFC_SCROLL, buttonState);
}

}  // namespace

RECT ComboEditRect(const ComboBox& combo) {
    RECT client;
    GetClientRect(combo.m_hwnd, &client);
    RECT button = DropButtonRect(client);
    return RECT{kComboFrame, kComboFrame, std::max(kComboFrame, static_cast<int>(button.left) - 1),
                std::max(kComboFrame, static_cast<int>(client.bottom) - kComboFrame)};
}

void PaintComboField(const ComboBox& combo, HDC dc) {
    RECT client;
    GetClientRect(combo.m_hwnd, &client);
    bool enabled = IsWindowEnabled(combo.m_hwnd) != FALSE;
    if (combo.m_edit) {
        PaintEditableFrame(combo, dc, client, enabled);
        return;
    }
    ScopedControlTheme theme(combo.m_hwnd, L"COMBOBOX");
    RECT field = theme.Active() ? DrawThemedFrame(combo, theme, dc, client, enabled)
                                : DrawClassicFrame(combo, dc, client, enabled);
    if (field.right <= field.left || field.bottom <= field.top) {
        return;
    }
    UINT state = ODS_COMBOBOXEDIT;
    if (!enabled) {
        state |= ODS_DISABLED;
    } else if (combo.m_focused) {
        state |= ODS_SELECTED | ODS_FOCUS;
    }
    // On the themed face an item the control draws itself is only its text,
    // unless the focus highlights it.
    if (theme.Active() && !ComboIsOwnerDrawn(combo) && !(state & ODS_SELECTED)) {
        DrawItemText(combo, dc, combo.m_selection, field, state);
        return;
    }
    DrawItem(combo, dc, combo.m_selection, field, state);
}

void PaintComboList(const ComboBox& combo, HDC dc) {
    RECT client;
    GetClientRect(combo.m_list, &client);
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);
    ComboListLayout layout = LayoutComboList(combo);
    RECT row = layout.m_items;
    for (int item = combo.m_top; item < ComboCount(combo) && row.top < layout.m_items.bottom; ++item) {
        row.bottom = std::min(row.top + combo.m_itemHeight, layout.m_items.bottom);
        DrawItem(combo, dc, item, row, item == combo.m_hot ? ODS_SELECTED : 0);
        row.top = row.bottom;
    }
    if (row.top < layout.m_items.bottom) {
        RECT rest{layout.m_items.left, row.top, layout.m_items.right, layout.m_items.bottom};
        Fill(dc, rest, COLOR_WINDOW);
    }
    if (!IsRectEmpty(&layout.m_scrollBar)) {
        DrawScrollBar(layout, dc);
    }
}

void RedrawComboBox(const ComboBox& combo) {
    InvalidateRect(combo.m_hwnd, nullptr, TRUE);
    if (combo.m_list) {
        InvalidateRect(combo.m_list, nullptr, TRUE);
    }
}

}  // namespace vp::impl
