// The combo box ("COMBOBOX"), a drop-down list or with an edit, and its popup list
// ("ComboLBox"): the state they share, their geometry and their drawing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vp::impl {

constexpr const char* kComboBoxClassName = "COMBOBOX";
constexpr const char* kComboListClassName = "ComboLBox";

// Width of the drop button and of the open list's scroll bar.
constexpr int kComboButtonWidth = 17;
// Frame of the closed control: the sunken edge and a one-pixel gap round the field.
constexpr int kComboFrame = 3;
// Rows the wheel scrolls the open list by, a notch.
constexpr int kComboWheelRows = 3;

struct ComboItem {
    std::string m_text;  // code page 932; empty for owner-drawn lists without strings
    ULONG_PTR m_data = 0;
};

struct ComboBox {
    HWND m_hwnd = nullptr;
    DWORD m_style = 0;
    int m_id = 0;
    HFONT m_font = nullptr;   // never null: the system's control font until WM_SETFONT
    std::vector<ComboItem> m_items;
    int m_selection = -1;
    int m_fieldHeight = 0;    // the selection field, inside the frame
    int m_itemHeight = 0;     // each row of the list
    int m_droppedHeight = 0;  // from the control's top to the open list's bottom
    bool m_focused = false;   // the control or its edit has the focus
    int m_wheelRemainder = 0; // wheel delta short of a notch

    // CBS_DROPDOWN: the edit that holds the text; null for a drop-down list.
    HWND m_edit = nullptr;
    bool m_writingEdit = false;  // the control sets the edit's text itself: no edit notifications

    // The open list; null while closed.
    HWND m_list = nullptr;
    int m_hot = -1;            // the highlighted row's item
    int m_top = 0;             // the first item shown
    bool m_closing = false;    // the list is being taken down on purpose
    bool m_draggingThumb = false;
    int m_thumbGrab = 0;       // pointer offset into the thumb while dragging
};

// Null for a window that is not a live combo box.
ComboBox* FindComboBox(HWND hwnd);

inline bool ComboIsOwnerDrawn(const ComboBox& combo) {
    return (combo.m_style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}
inline bool ComboHasStrings(const ComboBox& combo) {
    return !ComboIsOwnerDrawn(combo) || (combo.m_style & CBS_HASSTRINGS) != 0;
}
inline bool ComboIsEditable(const ComboBox& combo) { return (combo.m_style & 0x3) == CBS_DROPDOWN; }
inline int ComboCount(const ComboBox& combo) { return static_cast<int>(combo.m_items.size()); }

// Rows the open list shows at most, from the dropped height.
int ComboRowsThatFit(const ComboBox& combo);
// Rows it shows: all items up to that, and at least one.
int ComboVisibleRows(const ComboBox& combo);
// The first item a scrolled list may show.
int ComboMaxTop(const ComboBox& combo);
// Scrolls so that item lies in the shown rows.
void ComboScrollIntoView(ComboBox& combo, int item);

// Where things lie in the open list's client area (which is the whole
// popup, border included).
struct ComboListLayout {
    RECT m_items{};      // the rows
    RECT m_scrollBar{};  // empty when every item shows
    RECT m_upArrow{};
    RECT m_downArrow{};
    RECT m_thumb{};
};
ComboListLayout LayoutComboList(const ComboBox& combo);
// The item under a point of the list's client area; -1 outside the rows.
int ComboItemAt(const ComboBox& combo, POINT listPoint);
// The list top that puts the thumb's top edge at thumbTop.
int ComboTopForThumb(const ComboBox& combo, int thumbTop);

// The item messages (an index in wparam as the messages carry it).
bool ComboValidItem(const ComboBox& combo, WPARAM index);
// What CB_ADDSTRING or CB_INSERTSTRING gives: the text, or for an
// owner-drawn list without strings the item's data.
ComboItem MakeComboItem(const ComboBox& combo, LPARAM lparam);
LRESULT InsertComboItem(ComboBox& combo, int position, ComboItem item);
LRESULT AddComboString(ComboBox& combo, LPARAM lparam);
LRESULT DeleteComboItem(ComboBox& combo, WPARAM index);
LRESULT CopyComboItemText(const ComboBox& combo, WPARAM index, LPARAM buffer);
// Searches after `start`, wrapping round, case-insensitive: for the whole
// text, or for an item that begins with it.
LRESULT FindComboString(const ComboBox& combo, WPARAM start, LPARAM lparam, bool whole);
LRESULT FindComboStringExact(const ComboBox& combo, WPARAM start, LPARAM lparam);
std::string ComboSelectedText(const ComboBox& combo);

// The edit's place: the field left of the drop button.
RECT ComboEditRect(const ComboBox& combo);

// The control and its open list paint again.
void RedrawComboBox(const ComboBox& combo);
// Paints the closed control, or the open list, into dc.
void PaintComboField(const ComboBox& combo, HDC dc);
void PaintComboList(const ComboBox& combo, HDC dc);

// The edit of a CBS_DROPDOWN combo box got or lost the focus; other is
// the window that lost or gets it.
void ComboEditFocusChanged(ComboBox& combo, bool gained, HWND other);

// Makes and shows the popup list under (or above) the control.
HWND CreateComboList(ComboBox& combo);
void RegisterComboListClass();

}  // namespace vp::impl
