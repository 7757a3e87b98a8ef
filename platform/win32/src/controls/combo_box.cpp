// The "COMBOBOX" class as a drop-down list or, with CBS_DROPDOWN, with an
// edit for its text: its messages, selection and notifications, the
// keyboard and the wheel, and the open list that follows the pointer. While
// the list is open the control holds the capture, so every press, move and
// wheel turn reaches it, inside the list or not; the keyboard focus stays in
// the edit.
#include "controls/combo_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "controls/own_frame.h"
#include "controls/system_classes.h"

namespace vp::impl {
namespace {

// Upper bound for field and row heights. A height answered by the parent is clamped to 1..255,
// while CB_SETITEMHEIGHT refuses a value outside that range and changes nothing.
constexpr int kMaxItemHeight = 255;

HFONT DefaultControlFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The state pointer lives in the window's extra bytes, which start as zero. It is therefore null
// before WM_CREATE has stored it and again once WM_NCDESTROY has cleared it, so callers that can
// run at those times must test it.
ComboBox* StateOf(HWND hwnd) { return reinterpret_cast<ComboBox*>(GetWindowLongPtrA(hwnd, 0)); }

int TextHeightOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // A borrowed screen DC has to go back with its original font selected, so the old object is
    // restored before the release.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // The floor of 1 also covers a failed measurement, where the zeroed metrics would otherwise
    // give rows of no height.
    return std::max(1, static_cast<int>(metrics.tmHeight));
}

// The closed control is the field and its frame; the template's height
// is kept as the height of the control with its list open.
void FitHeightToField(ComboBox& combo) {
    RECT rect;
    GetClientRect(combo.m_hwnd, &rect);
    SetWindowPos(combo.m_hwnd, nullptr, 0, 0, rect.right, combo.m_fieldHeight + 2 * kComboFrame,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Asks the parent for the heights of an owner-drawn control through WM_MEASUREITEM. Each request
// carries the current height as its starting value, so a parent that leaves the structure alone
// keeps the height derived from the font.
void MeasureOwnerItems(ComboBox& combo) {
    RECT rect;
    GetClientRect(combo.m_hwnd, &rect);
    // The field first (item -1), then the rows, which share one height.
    for (int item : {-1, 0}) {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_COMBOBOX;
        measure.CtlID = static_cast<UINT>(combo.m_id);
        measure.itemID = static_cast<UINT>(item);
        measure.itemWidth = static_cast<UINT>(rect.right);
        measure.itemHeight = static_cast<UINT>(item < 0 ? combo.m_fieldHeight : combo.m_itemHeight);
        SendMessageA(GetParent(combo.m_hwnd), WM_MEASUREITEM, static_cast<WPARAM>(combo.m_id),
                     reinterpret_cast<LPARAM>(&measure));
        // The parent's answer is forced into range: 0 becomes 1 and 300 becomes 255. A huge
        // unsigned value that turns negative in the cast also ends up as 1.
        int height = std::clamp(static_cast<int>(measure.itemHeight), 1, kMaxItemHeight);
        (item < 0 ? combo.m_fieldHeight : combo.m_itemHeight) = height;
    }
}

// Tells the parent; false when the control did not live through it.
bool Notify(HWND hwnd, int code) {
    ComboBox* combo = StateOf(hwnd);
    if (!combo) {
        return false;
    }
    // The low word carries the control's id and the high word the notification code. SendMessage
    // returns only after the parent's handler has run, and that handler may change the items or
    // the selection, or destroy this control.
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(combo->m_id, code), reinterpret_cast<LPARAM>(hwnd));
    // The state pointer from above may be dangling by now, so the handle is looked up afresh.
    // Callers must stop touching the control when this returns false.
    return FindComboBox(hwnd) != nullptr;
}

constexpr int kEditId = 1001;

// Does nothing without an edit. This also covers the WM_SIZE that arrives during creation, when
// the height is fitted before the edit exists.
void PlaceEdit(const ComboBox& combo) {
    if (combo.m_edit) {
        RECT rect = ComboEditRect(combo);
        MoveWindow(combo.m_edit, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

// Writes the edit's text for the control: no edit notifications go out,
// and the text shows selected, as when an item is chosen.
void WriteEdit(ComboBox& combo, const std::string& text) {
    HWND hwnd = combo.m_hwnd;
    // SetWindowText makes the edit send EN_UPDATE and EN_CHANGE synchronously. While this flag is
    // set OnEditCommand drops both; otherwise showing a chosen item would look like typing and
    // FollowEditText would clear the selection again.
    combo.m_writingEdit = true;
    SetWindowTextA(combo.m_edit, text.c_str());
    // The handle was copied beforehand so that the control can be looked up again after the call.
    // The flag must be reset here, or all later typing would be ignored.
    if (ComboBox* live = FindComboBox(hwnd)) {
        live->m_writingEdit = false;
        SendMessageA(live->m_edit, EM_SETSEL, 0, -1);
    }
}

std::string EditText(const ComboBox& combo) {
    int length = GetWindowTextLengthA(combo.m_edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    // The buffer has one extra byte for the terminating null. Resizing to the count actually
    // copied drops that null and any unused tail.
    text.resize(static_cast<size_t>(GetWindowTextA(combo.m_edit, text.data(), length + 1)));
    return text;
}

// The edit's text changed by the user or by WM_SETTEXT: the open list
// highlights the first item that begins with it; a closed one has no
// selection any more.
void FollowEditText(ComboBox& combo) {
    // An empty text is not searched for, since every item begins with it and the first would
    // match. It gives CB_ERR, which is -1 and so doubles as "no selection". The search otherwise
    // starts from index -1, before the first item.
    std::string text = EditText(combo);
    LRESULT found = text.empty() ? CB_ERR
                                 : FindComboString(combo, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(text.c_str()), false);
    if (combo.m_list) {
        // Selection and highlight move together here, unlike pointer tracking, which changes only
        // the highlight. With no match both become -1.
        combo.m_selection = static_cast<int>(found);
        combo.m_hot = combo.m_selection;
        ComboScrollIntoView(combo, combo.m_hot);
    } else {
        combo.m_selection = -1;
    }
    RedrawComboBox(combo);
}

// The edit shows the selected item, after the parent was told of the change.
void ShowSelectionInEdit(HWND hwnd) {
    // Looks the control up by handle because the notification sent just before may have destroyed
    // it. The text is read only now, so a selection changed by the parent's handler is the one
    // that gets shown.
    ComboBox* combo = FindComboBox(hwnd);
    if (combo && combo->m_edit) {
        WriteEdit(*combo, ComboSelectedText(*combo));
    }
}

void OpenList(HWND hwnd) {
    ComboBox* combo = StateOf(hwnd);
    // An already open list is left alone, so repeated CB_SHOWDROPDOWN messages send no second
    // CBN_DROPDOWN.
    if (!combo || combo->m_list || !IsWindowEnabled(hwnd)) {
        return;
    }
    // The parent may fill the list now, before it is measured.
    if (!Notify(hwnd, CBN_DROPDOWN)) {
        return;
    }
    combo = StateOf(hwnd);
    // The highlight starts at the selection as it stands after the parent's handler, which may
    // have refilled the list. Scroll position, wheel remainder and thumb drag left from the last
    // opening are reset before the list window is created.
    combo->m_hot = combo->m_selection;
    combo->m_top = 0;
    combo->m_wheelRemainder = 0;
    combo->m_draggingThumb = false;
    ComboScrollIntoView(*combo, combo->m_hot);
    if (!CreateComboList(*combo)) {
        return;
    }
    // The capture is taken only once the list exists. It sends the moves and the release after the
    // opening press to this control, so one press, drag and release can open the list and pick a
    // row.
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Takes the list down; a pick makes `pick` the selection and tells the
// parent of the change after the list is gone.
void CloseList(HWND hwnd, int pick, bool picked) {
    ComboBox* combo = StateOf(hwnd);
    if (!combo || !combo->m_list) {
        return;
    }
    // Releasing the capture sends WM_CAPTURECHANGED back into this window. The flag marks that as
    // the control's own doing, and clearing m_list before DestroyWindow makes any nested CloseList
    // return at once.
    combo->m_closing = true;
    HWND list = combo->m_list;
    combo->m_list = nullptr;
    combo->m_draggingThumb = false;
    DestroyWindow(list);
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    combo->m_closing = false;
    // Only a valid index that differs from the selection counts as a change. With five items and
    // item 1 selected, picking 3 sends CBN_SELCHANGE; picking 1 again closes the list with
    // CBN_SELENDOK but without CBN_SELCHANGE.
    bool changed = picked && pick >= 0 && pick < ComboCount(*combo) && pick != combo->m_selection;
    if (changed) {
        combo->m_selection = pick;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    // The order the parent sees is CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP, then
    // CBN_SELCHANGE if something changed. The selection is already stored, so CB_GETCURSEL gives
    // the new item in all of them. The chain stops as soon as a handler destroys the control.
    if (!Notify(hwnd, picked ? CBN_SELENDOK : CBN_SELENDCANCEL) || !Notify(hwnd, CBN_CLOSEUP)) {
        return;
    }
    if (changed && !Notify(hwnd, CBN_SELCHANGE)) {
        return;
    }
    combo = FindComboBox(hwnd);
    // The edit is written last, and only if the pick is still the selection, so a handler that
    // selected something else keeps its choice. Picking the same item again also gets here and
    // replaces whatever was typed over it.
    if (picked && combo && combo->m_edit && pick == combo->m_selection) {
        ShowSelectionInEdit(hwnd);
    }
}

// The closed control's selection moved by keys or the wheel.
void SelectAndNotify(HWND hwnd, int item) {
    ComboBox* combo = StateOf(hwnd);
    // The empty list has to be turned away first, because the clamp below needs an upper bound of
    // at least 0.
    if (!combo || ComboCount(*combo) == 0) {
        return;
    }
    // Callers pass unchecked results such as selection - 1 and rely on this clamp. At the first or
    // last item the clamped value equals the selection, so the parent gets no notification.
    item = std::clamp(item, 0, ComboCount(*combo) - 1);
    if (item == combo->m_selection) {
        return;
    }
    combo->m_selection = item;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (Notify(hwnd, CBN_SELCHANGE)) {
        ShowSelectionInEdit(hwnd);
    }
}

void MoveHighlight(ComboBox& combo, int item) {
    if (ComboCount(combo) == 0) {
        return;
    }
    // Only the highlight moves; m_selection stays as it was until CloseList is called with a pick,
    // so Escape can leave the old selection in place.
    combo.m_hot = std::clamp(item, 0, ComboCount(combo) - 1);
    ComboScrollIntoView(combo, combo.m_hot);
    InvalidateRect(combo.m_list, nullptr, TRUE);
}

void ScrollListTo(ComboBox& combo, int top) {
    top = std::clamp(top, 0, ComboMaxTop(combo));
    if (top != combo.m_top) {
        combo.m_top = top;
        InvalidateRect(combo.m_list, nullptr, TRUE);
    }
}

POINT ListPointOf(const ComboBox& combo, LPARAM lparam) {
    // The coordinates are signed. With the capture held the pointer can be left of or above the
    // control, which gives negative values that LOWORD and HIWORD would turn into large positive
    // ones.
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ClientToScreen(combo.m_hwnd, &point);
    ScreenToClient(combo.m_list, &point);
    return point;
}

bool InList(const ComboBox& combo, POINT listPoint) {
    RECT client;
    GetClientRect(combo.m_list, &client);
    return PtInRect(&client, listPoint) != FALSE;
}

// The highlight follows the pointer over the rows.
void TrackPointer(ComboBox& combo, POINT listPoint) {
    int item = ComboItemAt(combo, listPoint);
    // Off the rows the last highlight stays, so moving the pointer out of the list does not clear
    // what Enter would pick.
    if (item >= 0 && item != combo.m_hot) {
        combo.m_hot = item;
        InvalidateRect(combo.m_list, nullptr, TRUE);
    }
}

void PressInScrollBar(ComboBox& combo, POINT listPoint) {
    ComboListLayout layout = LayoutComboList(combo);
    int rows = ComboVisibleRows(combo);
    if (PtInRect(&layout.m_upArrow, listPoint)) {
        ScrollListTo(combo, combo.m_top - 1);
    } else if (PtInRect(&layout.m_downArrow, listPoint)) {
        ScrollListTo(combo, combo.m_top + 1);
    } else if (PtInRect(&layout.m_thumb, listPoint)) {
        combo.m_draggingThumb = true;
        // Remembers how far below the thumb's top it was grabbed, so the thumb does not jump to
        // the pointer. Grabbed at y 30 with its top at 22, the offset is 8; a move to y 50 then
        // asks for a thumb top of 42.
        combo.m_thumbGrab = listPoint.y - layout.m_thumb.top;
    } else if (listPoint.y < layout.m_thumb.top) {
        ScrollListTo(combo, combo.m_top - rows);
    } else {
        ScrollListTo(combo, combo.m_top + rows);
    }
}

void OnButtonDown(HWND hwnd, LPARAM lparam) {
    ComboBox* combo = StateOf(hwnd);
    if (!combo->m_list) {
        // With an edit the focus belongs there, not on the control. SetFocus runs focus handlers,
        // including the parent's, hence the new lookup before the list is opened.
        HWND focusTarget = combo->m_edit ? combo->m_edit : hwnd;
        if (GetFocus() != focusTarget) {
            SetFocus(focusTarget);
        }
        if (FindComboBox(hwnd)) {
            OpenList(hwnd);
        }
        return;
    }
    POINT listPoint = ListPointOf(*combo, lparam);
    if (!InList(*combo, listPoint)) {
        // On the control itself or anywhere else: closed, nothing chosen.
        CloseList(hwnd, -1, false);
        return;
    }
    ComboListLayout layout = LayoutComboList(*combo);
    if (PtInRect(&layout.m_scrollBar, listPoint)) {
        PressInScrollBar(*combo, listPoint);
    } else {
        // A press on a row only highlights it. The pick is made on release, so the user can still
        // slide to another row.
        TrackPointer(*combo, listPoint);
    }
}

void OnButtonUp(HWND hwnd, LPARAM lparam) {
    ComboBox* combo = StateOf(hwnd);
    if (!combo->m_list) {
        return;
    }
    // The release that ends a thumb drag must not pick a row, even if the pointer is over one by
    // then.
    if (combo->m_draggingThumb) {
        combo->m_draggingThumb = false;
        return;
    }
    // Let go over a row (after a click there, or a drag from the control): that item is picked.
    POINT listPoint = ListPointOf(*combo, lparam);
    int item = ComboItemAt(*combo, listPoint);
    // A release that hits no row leaves the list open. That is what keeps it open after a plain
    // click on the closed control.
    if (item >= 0) {
        CloseList(hwnd, item, true);
    }
}

void OnMouseMove(HWND hwnd, LPARAM lparam) {
    ComboBox* combo = StateOf(hwnd);
    if (!combo->m_list) {
        return;
    }
    POINT listPoint = ListPointOf(*combo, lparam);
    if (combo->m_draggingThumb) {
        ScrollListTo(*combo, ComboTopForThumb(*combo, listPoint.y - combo->m_thumbGrab));
        return;
    }
    TrackPointer(*combo, listPoint);
}

void OnWheel(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    ComboBox* combo = StateOf(hwnd);
    // A closed list the user is not working in passes the wheel to its
    // parent, as a child window's default handling does.
    if (!combo->m_list && GetFocus() != hwnd) {
        SendMessageA(GetParent(hwnd), WM_MOUSEWHEEL, wparam, lparam);
        return;
    }
    // Devices may report fractions of a notch, so the deltas are summed. With WHEEL_DELTA 120,
    // three turns of 40 make one notch; a turn of -180 gives one notch down and leaves -60 for the
    // next message.
    combo->m_wheelRemainder += GET_WHEEL_DELTA_WPARAM(wparam);
    int notches = combo->m_wheelRemainder / WHEEL_DELTA;
    combo->m_wheelRemainder -= notches * WHEEL_DELTA;
    if (notches == 0) {
        return;
    }
    if (!combo->m_list) {
        // Turning away from the user goes up the list.
        SelectAndNotify(hwnd, combo->m_selection < 0 ? 0 : combo->m_selection - notches);
        return;
    }
    // Scrolling leaves the pointer in place, so the highlight is then updated from the current
    // cursor position.
    ScrollListTo(*combo, combo->m_top - notches * kComboWheelRows);
    // The row under the pointer changed with the scroll.
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(combo->m_list, &pointer);
    TrackPointer(*combo, pointer);
}

void OnKeyDown(HWND hwnd, UINT key) {
    ComboBox* combo = StateOf(hwnd);
    int count = ComboCount(*combo);
    if (combo->m_list) {
        int rows = ComboVisibleRows(*combo);
        int hot = combo->m_hot;
        switch (key) {
            case VK_UP: MoveHighlight(*combo, hot < 0 ? 0 : hot - 1); break;
            case VK_DOWN: MoveHighlight(*combo, hot + 1); break;
            // A page step is one row less than the visible count, so one row carries over as
            // context. With 8 rows, Page Up takes the highlight from 10 to 3; Page Down from no
            // highlight gives 7.
            case VK_PRIOR: MoveHighlight(*combo, hot - (rows - 1)); break;
            case VK_NEXT: MoveHighlight(*combo, std::max(hot, 0) + rows - 1); break;
            case VK_HOME: MoveHighlight(*combo, 0); break;
            case VK_END: MoveHighlight(*combo, count - 1); break;
            case VK_RETURN:
            // Enter and F4 accept the highlighted row. With no highlight the same call becomes a
            // cancel, and the parent gets CBN_SELENDCANCEL.
            case VK_F4: CloseList(hwnd, combo->m_hot, combo->m_hot >= 0); break;
            case VK_ESCAPE: CloseList(hwnd, -1, false); break;
            default: break;
        }
        return;
    }
    // With the list closed, the same keys move the selection itself and each real change notifies
    // the parent at once. Left and Right work like Up and Down here.
    int selection = combo->m_selection;
    int page = ComboRowsThatFit(*combo);
    switch (key) {
        case VK_UP:
        case VK_LEFT: SelectAndNotify(hwnd, selection < 0 ? 0 : selection - 1); break;
        case VK_DOWN:
        case VK_RIGHT: SelectAndNotify(hwnd, selection < 0 && combo->m_edit ? 0 : selection + 1); break;
        case VK_PRIOR: SelectAndNotify(hwnd, selection - (page - 1)); break;
        case VK_NEXT: SelectAndNotify(hwnd, std::max(selection, 0) + page - 1); break;
        case VK_HOME: SelectAndNotify(hwnd, 0); break;
        case VK_END: SelectAndNotify(hwnd, count - 1); break;
        case VK_F4: OpenList(hwnd); break;
        default: break;
    }
}

LRESULT SetItemHeight(ComboBox& combo, WPARAM index, LPARAM height) {
    if (height <= 0 || height > kMaxItemHeight) {
        return CB_ERR;
    }
    // The cast to int recognises -1 whether the caller passed it as 32 bits or widened to a 64-bit
    // WPARAM. Any other index sets the one height shared by all rows, not the height of a single
    // item.
    if (static_cast<int>(index) == -1) {
        combo.m_fieldHeight = static_cast<int>(height);
        FitHeightToField(combo);
    } else {
        combo.m_itemHeight = static_cast<int>(height);
    }
    RedrawComboBox(combo);
    return CB_OKAY;
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA& create) {
    auto* combo = new ComboBox;
    // The state is stored before anything else because the calls below send messages back into
    // ComboBoxProc, which looks for it there. From here on WM_NCDESTROY frees it, so the failure
    // returns below do not delete it.
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<intptr_t>(combo));
    combo->m_hwnd = hwnd;
    combo->m_style = static_cast<DWORD>(create.style);
    combo->m_id = GetDlgCtrlID(hwnd);
    combo->m_font = DefaultControlFont();
    combo->m_itemHeight = TextHeightOf(combo->m_font);
    combo->m_fieldHeight = combo->m_itemHeight + 2;
    // The requested height is saved before FitHeightToField shrinks the window.
    // CB_GETDROPPEDCONTROLRECT reports it later.
    combo->m_droppedHeight = create.cy;
    if (ComboIsOwnerDrawn(*combo)) {
        MeasureOwnerItems(*combo);
        if (!FindComboBox(hwnd)) {
            // Returning -1 from WM_CREATE makes the system destroy the window and CreateWindowEx
            // return null.
            return -1;
        }
    }
    FitHeightToField(*combo);
    if (ComboIsEditable(*combo)) {
        RECT rect = ComboEditRect(*combo);
        DWORD style = WS_CHILD | WS_VISIBLE | ES_LEFT | ((combo->m_style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        // A window name can be a resource ordinal instead of a pointer. Such a value must not be
        // read as a string, so the edit then starts empty.
        const char* text = create.lpszName && !IS_INTRESOURCE(create.lpszName) ? create.lpszName : "";
        HWND edit = CreateWindowExA(0, "Edit", text, style, rect.left, rect.top, rect.right - rect.left,
                                    rect.bottom - rect.top, hwnd, reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
        combo = FindComboBox(hwnd);
        if (!combo || !edit) {
            return -1;
        }
        // Until this assignment m_edit is null, so notifications the edit sends while it is being
        // created do not match in WM_COMMAND and go no further.
        combo->m_edit = edit;
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(combo->m_font), 0);
    }
    return 0;
}

// The text messages of a combo box with an edit are the edit's.
LRESULT EditableTextMessage(ComboBox& combo, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg != WM_SETTEXT) {
        return SendMessageA(combo.m_edit, msg, wparam, lparam);
    }
    HWND hwnd = combo.m_hwnd;
    // The edit's own notifications are held back during the write, and FollowEditText is called
    // directly instead. The selection or highlight thus follows the new text without the parent
    // getting CBN_EDITCHANGE.
    combo.m_writingEdit = true;
    LRESULT result = SendMessageA(combo.m_edit, msg, wparam, lparam);
    if (ComboBox* live = FindComboBox(hwnd)) {
        live->m_writingEdit = false;
        FollowEditText(*live);
    }
    return result;
}

// The edit's notifications become the control's.
void OnEditCommand(ComboBox& combo, WORD code) {
    if (code == EN_UPDATE && !combo.m_writingEdit) {
        Notify(combo.m_hwnd, CBN_EDITUPDATE);
    } else if (code == EN_CHANGE && !combo.m_writingEdit) {
        HWND hwnd = combo.m_hwnd;
        // The selection is brought up to date before the parent hears of the change. A
        // CBN_EDITCHANGE handler that asks for CB_GETCURSEL with the list closed gets -1, not the
        // item shown before the typing.
        FollowEditText(combo);
        Notify(hwnd, CBN_EDITCHANGE);
    }
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Frame messages are answered before the state is looked up, so this also works for messages
    // that arrive before WM_CREATE.
    if (LRESULT frame = 0; AnswerOwnFrame(hwnd, msg, lparam, &frame)) {
        return frame;
    }
    if (msg == WM_CREATE) {
        return OnCreate(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
    }
    ComboBox* combo = StateOf(hwnd);
    if (!combo) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    // The first switch deals mainly with what depends on the edit. A case that breaks out of it,
    // such as WM_GETTEXT without an edit, goes on to the second switch, which answers for a plain
    // drop-down list.
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            PaintComboField(*combo, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_SETFONT:
            // No font means the system's again.
            combo->m_font = wparam ? reinterpret_cast<HFONT>(wparam) : DefaultControlFont();
            // An owner-drawn control keeps the heights its parent gave; a new font does not change
            // them. Otherwise the font sets both: a text height of 13 gives rows of 13 and a field
            // of 15.
            if (!ComboIsOwnerDrawn(*combo)) {
                combo->m_itemHeight = TextHeightOf(combo->m_font);
                combo->m_fieldHeight = combo->m_itemHeight + 2;
                FitHeightToField(*combo);
            }
            if (combo->m_edit) {
                SendMessageA(combo->m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(combo->m_font), lparam);
                PlaceEdit(*combo);
            }
            if (lparam) {
                RedrawComboBox(*combo);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(combo->m_font);
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_SETTEXT:
            if (combo->m_edit) {
                return EditableTextMessage(*combo, msg, wparam, lparam);
            }
            break;
        case WM_COMMAND:
            if (combo->m_edit && reinterpret_cast<HWND>(lparam) == combo->m_edit) {
                OnEditCommand(*combo, HIWORD(wparam));
            }
            return 0;
        case WM_SIZE:
            PlaceEdit(*combo);
            return 0;
        case CB_SETEDITSEL:
            if (!combo->m_edit) {
                return CB_ERR;
            }
            // -1 as either end: the text's end, or no selection.
            SendMessageA(combo->m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lparam))),
                         static_cast<short>(HIWORD(lparam)));
            return TRUE;
        case CB_GETEDITSEL:
            return combo->m_edit ? SendMessageA(combo->m_edit, EM_GETSEL, wparam, lparam) : CB_ERR;
        case CB_LIMITTEXT:
            if (!combo->m_edit) {
                return CB_ERR;
            }
            SendMessageA(combo->m_edit, EM_LIMITTEXT, wparam, 0);
            return TRUE;
        case CB_FINDSTRING:
            return FindComboString(*combo, wparam, lparam, false);
        case CB_SELECTSTRING: {
            LRESULT found = FindComboString(*combo, wparam, lparam, false);
            if (found != CB_ERR) {
                // Sent as a message rather than set directly, so CB_SETCURSEL does the redraw, the
                // scrolling of an open list and the update of the edit.
                SendMessageA(hwnd, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
            }
            return found;
        }
        default:
            break;
    }
    switch (msg) {
        case WM_GETTEXT: {
            if (!lparam || wparam == 0) {
                return 0;
            }
            // The size in wparam counts the terminating null. For "Medium" and a size of 4, "Med"
            // and the null are copied and 3 is returned. A size of 0 was turned away above, since
            // wparam - 1 would wrap around.
            std::string text = ComboSelectedText(*combo).substr(0, wparam - 1);
            std::memcpy(reinterpret_cast<char*>(lparam), text.c_str(), text.size() + 1);
            return static_cast<LRESULT>(text.size());
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(ComboSelectedText(*combo).size());
        case WM_SETTEXT: {
            // A drop-down list shows only its items: the text selects the one that has it.
            LRESULT item = FindComboStringExact(*combo, static_cast<WPARAM>(-1), lparam);
            if (item == CB_ERR) {
                return CB_ERR;
            }
            combo->m_selection = static_cast<int>(item);
            RedrawComboBox(*combo);
            return TRUE;
        }
        case WM_SETFOCUS:
            if (combo->m_edit) {
                // The edit takes the focus, its text selected.
                SetFocus(combo->m_edit);
                if ((combo = FindComboBox(hwnd)) != nullptr) {
                    SendMessageA(combo->m_edit, EM_SETSEL, 0, -1);
                }
                return 0;
            }
            combo->m_focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (combo->m_edit) {
                // Handing the focus to the edit in WM_SETFOCUS makes this window lose it at once.
                // That is no real loss and is ignored; any other target is treated as the whole
                // control losing the focus.
                if (reinterpret_cast<HWND>(wparam) != combo->m_edit) {
                    ComboEditFocusChanged(*combo, false, reinterpret_cast<HWND>(wparam));
                }
                return 0;
            }
            combo->m_focused = false;
            CloseList(hwnd, -1, false);
            if (FindComboBox(hwnd)) {
                InvalidateRect(hwnd, nullptr, TRUE);
                Notify(hwnd, CBN_KILLFOCUS);
            }
            return 0;
        case WM_ENABLE:
            if (!wparam) {
                CloseList(hwnd, -1, false);
            }
            if (combo->m_edit) {
                EnableWindow(combo->m_edit, static_cast<BOOL>(wparam));
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the pointer: the list cannot stay open.
            if (combo->m_list && !combo->m_closing) {
                CloseList(hwnd, -1, false);
            }
            return 0;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second press of a quick pair arrives as a double click.
        // Handling it as an ordinary press keeps fast clicking from losing every other press.
        case WM_LBUTTONDBLCLK:
            OnButtonDown(hwnd, lparam);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(hwnd, lparam);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(hwnd, lparam);
            return 0;
        case WM_MOUSEWHEEL:
            OnWheel(hwnd, wparam, lparam);
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(hwnd, static_cast<UINT>(wparam));
            return 0;
        case CB_ADDSTRING:
            return AddComboString(*combo, lparam);
        case CB_INSERTSTRING: {
            int position = static_cast<int>(wparam);
            if (position == -1) {
                position = ComboCount(*combo);
            }
            // A position equal to the count is valid and appends, just as -1 does.
            if (position < 0 || position > ComboCount(*combo)) {
                return CB_ERR;
            }
            return InsertComboItem(*combo, position, MakeComboItem(*combo, lparam));
        }
        case CB_DELETESTRING:
            return DeleteComboItem(*combo, wparam);
        case CB_RESETCONTENT:
            combo->m_items.clear();
            // Selection, highlight and top row are indexes into the items just cleared, so they
            // must be reset with them.
            combo->m_selection = -1;
            combo->m_hot = -1;
            combo->m_top = 0;
            RedrawComboBox(*combo);
            // The edit is emptied with the list.
            if (combo->m_edit) {
                WriteEdit(*combo, "");
            }
            return CB_OKAY;
        case CB_GETCOUNT:
            return ComboCount(*combo);
        case CB_SETCURSEL: {
            bool valid = ComboValidItem(*combo, wparam);
            // An index out of range, including -1, clears the selection and returns CB_ERR. No
            // CBN_SELCHANGE is sent, as the change comes from the program and not from the user.
            combo->m_selection = valid ? static_cast<int>(wparam) : -1;
            if (valid && combo->m_list) {
                combo->m_hot = combo->m_selection;
                ComboScrollIntoView(*combo, combo->m_hot);
            }
            RedrawComboBox(*combo);
            // The edit shows the item, or is emptied with no selection.
            if (combo->m_edit) {
                WriteEdit(*combo, ComboSelectedText(*combo));
            }
            return valid ? static_cast<LRESULT>(wparam) : CB_ERR;
        }
        case CB_GETCURSEL:
            return combo->m_selection;
        case CB_GETLBTEXT:
            return CopyComboItemText(*combo, wparam, lparam);
        case CB_GETLBTEXTLEN:
            if (!ComboValidItem(*combo, wparam)) {
                return CB_ERR;
            }
            // Without stored strings an item is only its data value, so the length reported is the
            // size of that value: 8 bytes in a 64-bit build.
            return ComboHasStrings(*combo) ? static_cast<LRESULT>(combo->m_items[wparam].m_text.size())
                                           : static_cast<LRESULT>(sizeof(ULONG_PTR));
        case CB_SETITEMDATA:
            if (!ComboValidItem(*combo, wparam)) {
                return CB_ERR;
            }
            combo->m_items[wparam].m_data = static_cast<ULONG_PTR>(lparam);
            return CB_OKAY;
        case CB_GETITEMDATA:
            return ComboValidItem(*combo, wparam) ? static_cast<LRESULT>(combo->m_items[wparam].m_data) : CB_ERR;
        case CB_FINDSTRINGEXACT:
            return FindComboStringExact(*combo, wparam, lparam);
        case CB_SETITEMHEIGHT:
            return SetItemHeight(*combo, wparam, lparam);
        case CB_GETITEMHEIGHT:
            return static_cast<int>(wparam) == -1 ? combo->m_fieldHeight : combo->m_itemHeight;
        case CB_SHOWDROPDOWN:
            if (wparam) {
                OpenList(hwnd);
            } else {
                CloseList(hwnd, -1, false);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return combo->m_list ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* rect = reinterpret_cast<RECT*>(lparam);
            if (!rect) {
                return CB_ERR;
            }
            GetWindowRect(hwnd, rect);
            rect->bottom = rect->top + combo->m_droppedHeight;
            return CB_OKAY;
        }
        case CB_GETTOPINDEX:
            return combo->m_top;
        case CB_SETTOPINDEX:
            if (!ComboValidItem(*combo, wparam)) {
                return CB_ERR;
            }
            // The top row is held to the last position that ComboMaxTop allows: if that is 12, a
            // request for row 15 gives 12.
            combo->m_top = std::min(static_cast<int>(wparam), ComboMaxTop(*combo));
            RedrawComboBox(*combo);
            return CB_OKAY;
        case WM_DESTROY:
            if (combo->m_list) {
                // The list goes without the close notifications, since the control itself is being
                // destroyed. m_list is cleared first, so a message arriving during the teardown
                // finds the list closed.
                HWND list = combo->m_list;
                combo->m_list = nullptr;
                combo->m_closing = true;
                DestroyWindow(list);
            }
            return 0;
        case WM_NCDESTROY:
            // The slot is cleared before the state is deleted, so any later StateOf on this window
            // gets null instead of a freed pointer.
            SetWindowLongPtrA(hwnd, 0, 0);
            delete combo;
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}  // namespace

void ComboEditFocusChanged(ComboBox& combo, bool gained, HWND other) {
    HWND hwnd = combo.m_hwnd;
    if (gained) {
        // The parent hears CBN_SETFOCUS once per stay. The focus coming back to the edit from the
        // control itself finds m_focused still set and sends nothing.
        if (!combo.m_focused) {
            combo.m_focused = true;
            RedrawComboBox(combo);
            Notify(hwnd, CBN_SETFOCUS);
        }
        return;
    }
    // The focus moving between the control and its edit stays inside.
    if (other == hwnd || other == combo.m_edit || !combo.m_focused) {
        return;
    }
    // Cleared before the list is closed, because the notifications from CloseList can lead back
    // here; a nested call then returns early and CBN_KILLFOCUS is not sent twice.
    combo.m_focused = false;
    CloseList(hwnd, -1, false);
    if (ComboBox* live = FindComboBox(hwnd)) {
        RedrawComboBox(*live);
        Notify(hwnd, CBN_KILLFOCUS);
    }
}

ComboBox* FindComboBox(HWND hwnd) {
    // Safe lookup for a handle that may be dead or belong to another window. It compares the
    // class's registered procedure, not the window's current one, so a subclassed combo box is
    // still recognised. Null is also returned for a combo box whose state is not set or already
    // freed.
    if (!IsWindow(hwnd)) {
        return nullptr;
    }
    WNDCLASSA cls;
    char name[32];
    if (!GetClassNameA(hwnd, name, sizeof name) || !GetClassInfoA(nullptr, name, &cls) ||
        cls.lpfnWndProc != ComboBoxProc) {
        return nullptr;
    }
    return StateOf(hwnd);
}

void RegisterComboBoxClass() {
    // The list's class is registered before the early return below, so it is requested even when
    // the combo box class already exists.
    RegisterComboListClass();
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, kComboBoxClassName, &existing)) {
        return;
    }
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ComboBoxProc;
    // Room for the one pointer that OnCreate stores at offset 0 and StateOf reads.
    wc.cbWndExtra = static_cast<int>(sizeof(ComboBox*));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kComboBoxClassName;
    RegisterClassA(&wc);
}

}  // namespace vp::impl
