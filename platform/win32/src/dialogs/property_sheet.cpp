// Modal property sheets: a dialog with a tab control over pages made from
// dialog templates, and the OK, Cancel and apply buttons. A page's dialog
// is made the first time its tab is shown; the pages hear of activation,
// apply and reset through WM_NOTIFY with a PSHNOTIFY.
#include <vplatform/property_sheet.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/system_classes.h"
#include "dialogs/dialog.h"

namespace vp::impl {
namespace {

// Runs a property sheet as one modal dialog whose pages are child dialogs. PropertySheetA copies
// the page records into a Sheet on its stack, builds a template with the tab control and buttons,
// and blocks in RunModalDialog until SheetProc ends it. SheetProc enters the Sheet in a map by
// window handle, which lets the messages, the keyboard hook and the query functions find it until
// WM_DESTROY takes it out. Moving to another page first asks the current one with PSN_KILLACTIVE,
// then ShowPage creates the new page if needed, hides the old one and sends PSN_SETACTIVE. OK and
// apply go through Apply, where a page can refuse and keep the sheet open.
constexpr char kOkText[] = "OK";
constexpr char kCancelText[] = "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B";  // キャンセル
constexpr char kApplyText[] = "\x93\x4B\x97\x70(&A)";                      // 適用(&A)

// Layout in the dialog units of the sheet's font.
constexpr int kMarginUnits = 4;
// Dialog units, turned into pixels by MapDialogRect in Layout, so the buttons scale with the font.
constexpr int kButtonWidthUnits = 50;
constexpr int kButtonHeightUnits = 14;
constexpr int kGapUnits = 4;

// Held through unique_ptr, so the address of m_record stays put while the vector grows; the page's
// dialog and its callback are given that address. m_window is null until the page is first shown.
struct SheetPage {
    PROPSHEETPAGEA m_record{};  // the sheet's copy; the page's WM_INITDIALOG gets its address
    const vp::DialogTemplate* m_template = nullptr;
    std::string m_title;
    HWND m_window = nullptr;
};

// m_current is -1 until a page has been shown, so code that indexes with it checks first.
// m_changed decides whether the apply button is enabled, not which pages receive PSN_APPLY.
struct Sheet {
    HWND m_window = nullptr;
    HWND m_tab = nullptr;
    std::vector<std::unique_ptr<SheetPage>> m_pages;
    int m_current = -1;
    int m_startPage = 0;
    std::set<HWND> m_changed;  // pages that said PSM_CHANGED
    bool m_hasApply = true;
    PFNPROPSHEETCALLBACK m_callback = nullptr;
};

// One hook for all running sheets, there while any runs.
HHOOK g_sheetKeysHook = nullptr;

// The map is allocated once and not freed, so it remains usable during static destruction. It
// holds bare pointers: an entry must be gone before PropertySheetA returns and its Sheet ends.
std::map<HWND, Sheet*>& Sheets() {
    static auto* g_sheets = new std::map<HWND, Sheet*>;
    return *g_sheets;
}

// Uses find rather than the index operator, which would insert a null entry for a foreign window
// and keep the map from becoming empty, the sign for removing the hook.
Sheet* FindSheet(HWND hwnd) {
    auto it = Sheets().find(hwnd);
    return it == Sheets().end() ? nullptr : it->second;
}

// The innermost running sheet that hwnd lies in.
Sheet* SheetAround(HWND hwnd) {
    // GetParent gives the owner for a popup, so the walk can also climb from a window opened over
    // the sheet. SheetKeys therefore checks that the sheet is enabled.
    for (; hwnd; hwnd = GetParent(hwnd)) {
        if (Sheet* sheet = FindSheet(hwnd)) {
            return sheet;
        }
    }
    return nullptr;
}

// Handles are keys into this map, not pointers. The stored records are copies, and they stay until
// DestroyPropertySheetPage erases them.
std::map<HPROPSHEETPAGE, PROPSHEETPAGEA>& PageHandles() {
    static auto* g_pageHandles = new std::map<HPROPSHEETPAGE, PROPSHEETPAGEA>;
    return *g_pageHandles;
}

// The text of a title or caption given as a string or a string resource id.
std::string TextOf(HINSTANCE instance, LPCSTR text) {
    if (!text) {
        return "";
    }
    // A pointer value below 65536 is a resource id in disguise. At most 255 bytes of a resource
    // text are kept.
    if (IS_INTRESOURCE(text)) {
        char buffer[256] = "";
        LoadStringA(instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)), buffer, sizeof buffer);
        return buffer;
    }
    return text;
}

// A page without a window answers 0, which callers read as consent: 0 lets the page be left and
// equals PSNRET_NOERROR for apply. SendMessageA returns what the page put in DWLP_MSGRESULT.
LRESULT NotifyPage(const Sheet& sheet, const SheetPage& page, UINT code, LPARAM lparam) {
    if (!page.m_window || !IsWindow(page.m_window)) {
        return 0;
    }
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = sheet.m_window;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lParam = lparam;
    return SendMessageA(page.m_window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// The area of the sheet's client that pages fill.
RECT PageArea(const Sheet& sheet) {
    // TCM_ADJUSTRECT with FALSE shrinks the tab control's client area to the part below the tabs.
    // The result is relative to the tab control, so its origin in the sheet is added: a display
    // area from (4, 24) in a control at (6, 6) starts at (10, 30).
    RECT area;
    GetClientRect(sheet.m_tab, &area);
    SendMessageA(sheet.m_tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    RECT tab;
    GetWindowRect(sheet.m_tab, &tab);
    POINT origin{tab.left, tab.top};
    ScreenToClient(sheet.m_window, &origin);
    OffsetRect(&area, origin.x, origin.y);
    return area;
}

// Looks at direct children in their z-order, which for a dialog follows the order of its template
// items.
HWND FirstTabStop(HWND page) {
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            return child;
        }
    }
    return nullptr;
}

// Makes the page's dialog: a control of the sheet, over the page area.
bool CreatePage(Sheet& sheet, SheetPage& page) {
    PROPSHEETPAGEA& record = page.m_record;
    // A page's callback may refuse creation by returning 0. The window stays null, so the page is
    // asked again the next time its tab is chosen.
    if ((record.dwFlags & PSP_USECALLBACK) && record.pfnCallback &&
        !record.pfnCallback(nullptr, PSPCB_CREATE, &record)) {
        return false;
    }
    // Changes go into a copy, because the registered template may serve other dialogs too.
    vp::DialogTemplate tmpl = *page.m_template;
    // The frame styles would give the child its own caption and border. WS_VISIBLE goes as well,
    // so the page stays hidden until it has been placed and has heard PSN_SETACTIVE.
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | DS_MODALFRAME |
                             WS_BORDER | DS_CENTER;
    tmpl.style = (tmpl.style & ~kFrame) | WS_CHILD | DS_CONTROL;
    tmpl.x = 0;
    tmpl.y = 0;
    HWND window = CreateDialogFromTemplate(record.hInstance, tmpl, sheet.m_window, record.pfnDlgProc,
                                           reinterpret_cast<LPARAM>(&record));
    if (!window) {
        return false;
    }
    // Set once creation has returned, so NotifyPage passes over the page while its WM_INITDIALOG
    // is still running.
    page.m_window = window;
    RECT area = PageArea(sheet);
    // Over the tab control, so the pointer reaches the page's controls.
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE);
    return true;
}

// Shows page `index` (making it first if it was never shown) and tells it.
void ShowPage(Sheet& sheet, int index) {
    if (index < 0 || index >= static_cast<int>(sheet.m_pages.size())) {
        return;
    }
    SheetPage& page = *sheet.m_pages[static_cast<size_t>(index)];
    // A page that cannot be made leaves the old page visible and m_current as it was.
    if (!page.m_window && !CreatePage(sheet, page)) {
        return;
    }
    if (sheet.m_current >= 0 && sheet.m_current != index) {
        HWND old = sheet.m_pages[static_cast<size_t>(sheet.m_current)]->m_window;
        if (old && IsWindow(old)) {
            ShowWindow(old, SW_HIDE);
        }
    }
    sheet.m_current = index;
    // Keeps the tab in step when the switch came from keys, a message or a refused apply.
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back here.
    SendMessageA(sheet.m_tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Sent before the page is shown, so it can fill its controls without the change being seen.
    NotifyPage(sheet, page, PSN_SETACTIVE, 0);
    ShowWindow(page.m_window, SW_SHOW);
    HWND focus = GetFocus();
    // The focus moves into the page unless it is already there or on the tab control; leaving it
    // on the tabs lets the arrow keys go on from tab to tab.
    if (!focus || !IsChild(page.m_window, focus)) {
        if (focus != sheet.m_tab) {
            if (HWND first = FirstTabStop(page.m_window)) {
                SetFocus(first);
            }
        }
    }
}

// Whether the current page lets itself be left.
bool CurrentPageLetsGo(Sheet& sheet) {
    if (sheet.m_current < 0) {
        return true;
    }
    return NotifyPage(sheet, *sheet.m_pages[static_cast<size_t>(sheet.m_current)], PSN_KILLACTIVE, 0) == 0;
}

// Choosing the current page again succeeds without notifications. Otherwise the current page is
// asked before anything changes.
bool SwitchTo(Sheet& sheet, int index) {
    if (index < 0 || index >= static_cast<int>(sheet.m_pages.size())) {
        return false;
    }
    if (index == sheet.m_current) {
        return true;
    }
    if (!CurrentPageLetsGo(sheet)) {
        return false;
    }
    ShowPage(sheet, index);
    return true;
}

// Unlike ShowPage, this takes the focus off the tab control too, as wanted after Ctrl+Tab and when
// the sheet opens.
void FocusFirstTabStop(Sheet& sheet) {
    if (sheet.m_current < 0) {
        return;
    }
    HWND page = sheet.m_pages[static_cast<size_t>(sheet.m_current)]->m_window;
    if (HWND first = page ? FirstTabStop(page) : nullptr) {
        SetFocus(first);
    }
}

void SwitchBy(Sheet& sheet, int step) {
    int count = static_cast<int>(sheet.m_pages.size());
    if (count < 2) {
        return;
    }
    // Adding count before the second remainder handles the negative result of % in C++: from page
    // 0 of 3, step -1 gives (-1 + 3) % 3 = 2, and step 1 from page 2 gives 0.
    if (SwitchTo(sheet, ((sheet.m_current + step) % count + count) % count)) {
        FocusFirstTabStop(sheet);
    }
}

// The button is missing on a sheet with PSH_NOAPPLYNOW, hence the test.
void UpdateApplyButton(Sheet& sheet) {
    if (HWND apply = GetDlgItem(sheet.m_window, ID_APPLY_NOW)) {
        EnableWindow(apply, sheet.m_changed.empty() ? FALSE : TRUE);
    }
}

// The current page's checks, then PSN_APPLY to every page made so far.
// A refusing page becomes the current one.
bool Apply(Sheet& sheet, bool closing) {
    if (!CurrentPageLetsGo(sheet)) {
        return false;
    }
    for (size_t i = 0; i < sheet.m_pages.size(); ++i) {
        SheetPage& page = *sheet.m_pages[i];
        // A page that was never shown has no window and so no edits to apply.
        if (!page.m_window) {
            continue;
        }
        // lParam tells the page whether the sheet is about to close: TRUE for OK, FALSE for apply.
        LRESULT answer = NotifyPage(sheet, page, PSN_APPLY, closing ? TRUE : FALSE);
        // Either refusal stops the loop and brings the page forward. Pages before it have already
        // applied and are not rolled back; the changed marks stay, so the apply button keeps its
        // state.
        if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE) {
            if (static_cast<int>(i) != sheet.m_current) {
                ShowPage(sheet, static_cast<int>(i));
            }
            return false;
        }
    }
    sheet.m_changed.clear();
    UpdateApplyButton(sheet);
    return true;
}

// Pages are told with PSN_RESET and cannot object. Ending with 0 is what PropertySheetA hands back
// for a cancelled sheet.
void Cancel(Sheet& sheet) {
    for (const auto& page : sheet.m_pages) {
        if (page->m_window) {
            NotifyPage(sheet, *page, PSN_RESET, 0);
        }
    }
    EndDialog(sheet.m_window, 0);
}

// WM_SYSKEYDOWN and its kin are not listed, so Alt combinations pass through the hook unchanged.
bool IsKey(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR; }

// The sheet's part of the loop: Ctrl+Tab and Ctrl+PageDown go to the next
// page, with Shift or Ctrl+PageUp to the previous one; other keys go
// through the dialog manager of the sheet, which reaches the page's controls.
LRESULT CALLBACK SheetKeys(int code, WPARAM wparam, LPARAM lparam) {
    // A hook is needed because the modal loop runs outside this code. A handled message is turned
    // into WM_NULL, since the loop would otherwise process the same key a second time.
    auto* msg = reinterpret_cast<MSG*>(lparam);
    Sheet* sheet = msg ? SheetAround(msg->hwnd) : nullptr;
    // The sheet is disabled while a modal box is open over it; keys then belong to that box and
    // must not switch pages underneath.
    if (code == HC_ACTION && sheet && IsKey(msg->message) && IsWindowEnabled(sheet->m_window)) {
        UINT key = static_cast<UINT>(msg->wParam);
        bool control = GetKeyState(VK_CONTROL) < 0;
        bool pageKey = control && (key == VK_TAB || key == VK_PRIOR || key == VK_NEXT);
        if (pageKey && msg->message == WM_KEYDOWN) {
            bool back = key == VK_PRIOR || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0);
            SwitchBy(*sheet, back ? -1 : 1);
            msg->message = WM_NULL;
        } else if (pageKey) {
            msg->message = WM_NULL;
        } else if (IsDialogMessageA(sheet->m_window, msg)) {
            msg->message = WM_NULL;
        }
    }
    // Passed on in every case, handled or not, so other hooks in the chain still run.
    return CallNextHookEx(g_sheetKeysHook, code, wparam, lparam);
}

// Sizes the sheet from the inside out: largest page, tab control around it, button row below, then
// the window frame. The page sizes come from the templates, since no page window exists yet, and
// taking the largest means the sheet need not resize when pages change.
void Layout(Sheet& sheet) {
    HWND window = sheet.m_window;
    SIZE largest{0, 0};
    for (const auto& page : sheet.m_pages) {
        SIZE size = TemplatePixelSize(*page->m_template);
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    // One rectangle carries two conversions: MapDialogRect scales left and right horizontally, top
    // and bottom vertically. With base units of 6 by 12, the margins become 6 and 6 and the button
    // 75 by 21.
    RECT units{kMarginUnits, kMarginUnits, kButtonWidthUnits, kButtonHeightUnits};
    MapDialogRect(window, &units);
    RECT gapUnits{kGapUnits, kGapUnits, 0, 0};
    MapDialogRect(window, &gapUnits);
    int marginX = units.left, marginY = units.top, buttonWidth = units.right, buttonHeight = units.bottom;
    int gap = gapUnits.left;
    RECT tab{0, 0, largest.cx, largest.cy};
    // With TRUE the message works the other way from PageArea: from the wanted page area to the
    // size of the whole tab control.
    SendMessageA(sheet.m_tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    int tabWidth = tab.right - tab.left;
    int tabHeight = tab.bottom - tab.top;
    MoveWindow(sheet.m_tab, marginX, marginY, tabWidth, tabHeight, FALSE);
    int clientWidth = tabWidth + 2 * marginX;
    int buttonTop = marginY + tabHeight + gap;
    int clientHeight = buttonTop + buttonHeight + marginY;
    int x = clientWidth - marginX;
    // Placed from the right edge inwards, so the row reads OK, Cancel, apply, and a missing apply
    // button leaves no hole. With a client 300 wide, margin and gap 6 and buttons of 75, they
    // start at 219, 138 and 57.
    for (int id : {ID_APPLY_NOW, IDCANCEL, IDOK}) {
        HWND button = GetDlgItem(window, id);
        if (!button) {
            continue;
        }
        x -= buttonWidth;
        MoveWindow(button, x, buttonTop, buttonWidth, buttonHeight, FALSE);
        x -= gap;
    }
    // The frame around that client, centred on the owner (or the screen).
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    // Window size minus client size is the thickness of the frame, which is added to the wanted
    // client. A window 320 wide with a client of 314 adds 6.
    int width = clientWidth + (frame.right - frame.left) - client.right;
    int height = clientHeight + (frame.bottom - frame.top) - client.bottom;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = GetWindow(window, GW_OWNER)) {
        GetWindowRect(owner, &area);
    }
    POINT at = CentredOnScreen(area, width, height);
    MoveWindow(window, at.x, at.y, width, height, FALSE);
}

INT_PTR CALLBACK SheetProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        auto* sheet = reinterpret_cast<Sheet*>(lparam);
        sheet->m_window = window;
        sheet->m_tab = GetDlgItem(window, IDC_PROPSHEET_TABCONTROL);
        // Entered before the steps below, because they can send messages to this procedure, which
        // ignores messages for a window it cannot find in the map.
        Sheets()[window] = sheet;
        // Removing the control is enough: Layout, UpdateApplyButton and PSM_PRESSBUTTON cope with
        // its absence.
        if (!sheet->m_hasApply) {
            DestroyWindow(GetDlgItem(window, ID_APPLY_NOW));
        }
        // Tabs are inserted in page order, so a tab's index is also the index into m_pages;
        // TCN_SELCHANGE relies on that.
        for (size_t i = 0; i < sheet->m_pages.size(); ++i) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = sheet->m_pages[i]->m_title.data();
            SendMessageA(sheet->m_tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        // Must come before ShowPage: CreatePage places a page once, from the tab control's size at
        // that moment.
        Layout(*sheet);
        // A sheet opened from within another finds the hook set and shares it; SheetAround picks
        // the right sheet for each key.
        if (!g_sheetKeysHook) {
            g_sheetKeysHook = SetWindowsHookExA(WH_GETMESSAGE, SheetKeys, nullptr, GetCurrentThreadId());
        }
        ShowPage(*sheet, sheet->m_startPage);
        FocusFirstTabStop(*sheet);
        if (sheet->m_callback) {
            sheet->m_callback(window, PSCB_INITIALIZED, 0);
        }
        return FALSE;  // the focus is set
    }
    Sheet* sheet = FindSheet(window);
    if (!sheet) {
        return FALSE;
    }
    // A dialog procedure returns TRUE for "handled" and passes the actual result through
    // DWLP_MSGRESULT.
    auto answer = [window](LRESULT result) {
        SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
        return TRUE;
    };
    switch (msg) {
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<const NMHDR*>(lparam);
            if (!header || header->hwndFrom != sheet->m_tab) {
                return FALSE;
            }
            if (header->code == TCN_SELCHANGING) {
                // TRUE forbids the change, so the answer is the reverse of CurrentPageLetsGo.
                return answer(CurrentPageLetsGo(*sheet) ? FALSE : TRUE);
            }
            if (header->code == TCN_SELCHANGE) {
                // The old page already agreed in TCN_SELCHANGING, so this calls ShowPage directly;
                // SwitchTo would ask it a second time.
                ShowPage(*sheet, static_cast<int>(SendMessageA(sheet->m_tab, TCM_GETCURSEL, 0, 0)));
                return answer(0);
            }
            return FALSE;
        }
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case IDOK:
                    if (Apply(*sheet, true)) {
                        EndDialog(window, IDOK);
                    }
                    return TRUE;
                case IDCANCEL:
                    Cancel(*sheet);
                    return TRUE;
                case ID_APPLY_NOW:
                    Apply(*sheet, false);
                    return TRUE;
                default:
                    return FALSE;
            }
        case PSM_SETCURSEL: {
            // A page handle names the page by its template; else the index counts.
            int index = static_cast<int>(wparam);
            auto given = PageHandles().find(reinterpret_cast<HPROPSHEETPAGE>(lparam));
            // Without a known handle the loop does not run and wparam counts. Of two pages made
            // from the same template and instance, the first one is chosen.
            for (size_t i = 0; lparam && given != PageHandles().end() && i < sheet->m_pages.size(); ++i) {
                const PROPSHEETPAGEA& record = sheet->m_pages[i]->m_record;
                if (record.pszTemplate == given->second.pszTemplate && record.hInstance == given->second.hInstance) {
                    index = static_cast<int>(i);
                    break;
                }
            }
            return answer(SwitchTo(*sheet, index) ? TRUE : FALSE);
        }
        case PSM_GETCURRENTPAGEHWND:
            return answer(sheet->m_current < 0 ? 0
                                               : reinterpret_cast<LRESULT>(
                                                     sheet->m_pages[static_cast<size_t>(sheet->m_current)]->m_window));
        case PSM_GETTABCONTROL:
            return answer(reinterpret_cast<LRESULT>(sheet->m_tab));
        case PSM_CHANGED:
        case PSM_UNCHANGED: {
            HWND page = reinterpret_cast<HWND>(wparam);
            if (msg == PSM_CHANGED) {
                // A set, so a page that reports changes repeatedly counts once, and a single
                // PSM_UNCHANGED takes it out again.
                sheet->m_changed.insert(page);
            } else {
                sheet->m_changed.erase(page);
            }
            UpdateApplyButton(*sheet);
            return answer(0);
        }
        case PSM_APPLY:
            return answer(Apply(*sheet, false) ? TRUE : FALSE);
        case PSM_PRESSBUTTON: {
            // As if the person clicked it.
            int id = wparam == PSBTN_OK ? IDOK : wparam == PSBTN_CANCEL ? IDCANCEL
                                                 : wparam == PSBTN_APPLYNOW ? ID_APPLY_NOW : 0;
            HWND button = id ? GetDlgItem(window, id) : nullptr;
            // A disabled button ignores the request, as it would a click; apply does nothing until
            // a page has reported a change.
            if (button && IsWindowEnabled(button)) {
                SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
            }
            return answer(0);
        }
        case WM_DESTROY:
            // The last sheet to go takes the hook with it. With nested sheets the outer one is
            // still in the map, so the hook stays for it.
            Sheets().erase(window);
            if (Sheets().empty() && g_sheetKeysHook) {
                UnhookWindowsHookEx(g_sheetKeysHook);
                g_sheetKeysHook = nullptr;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// A sheet the modal driver left open is cancelled, as closing it would.
void CancelLeftOpen(HWND window) {
    // Finds nothing if the sheet has already been destroyed, and then there is nothing to cancel.
    if (Sheet* sheet = FindSheet(window)) {
        Cancel(*sheet);
    }
}

}  // namespace
}  // namespace vp::impl

using namespace vp::impl;

INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA header) {
    // The flag says which member holds the pages, an array of records or an array of handles, so
    // just that pointer is checked.
    if (!header || header->nPages == 0 || (header->dwFlags & PSH_PROPSHEETPAGE ? !header->ppsp : !header->phpage)) {
        return -1;
    }
    // The window classes have to exist before the template's tab control and buttons can be
    // created.
    RegisterDialogClass();
    RegisterSystemControlClasses();
    Sheet sheet;
    for (UINT i = 0; i < header->nPages; ++i) {
        auto page = std::make_unique<SheetPage>();
        if (header->dwFlags & PSH_PROPSHEETPAGE) {
            const PROPSHEETPAGEA& given = header->ppsp[i];
            // dwSize is the size the caller was built with. Taking the smaller size reads no
            // further than the caller's record and writes no further than this one; fields the
            // caller lacks stay zero.
            std::memcpy(&page->m_record, &given, std::min<size_t>(given.dwSize, sizeof page->m_record));
        } else {
            auto it = PageHandles().find(header->phpage[i]);
            // One unknown handle or template fails the whole call with -1, before a window exists
            // or a page callback has run.
            if (it == PageHandles().end()) {
                return -1;
            }
            page->m_record = it->second;
        }
        // Looked up for every page now, though page windows come later, because Layout needs all
        // their sizes.
        page->m_template = FindDialogTemplate(page->m_record.hInstance, page->m_record.pszTemplate);
        if (!page->m_template) {
            return -1;
        }
        // The tab reads the page's title, else its template's caption.
        page->m_title = (page->m_record.dwFlags & PSP_USETITLE) ? TextOf(page->m_record.hInstance, page->m_record.pszTitle)
                                                               : TextOf(nullptr, page->m_template->caption);
        sheet.m_pages.push_back(std::move(page));
    }
    // A start page past the end falls back to the first: 5 with three pages gives 0.
    sheet.m_startPage = header->nStartPage < header->nPages ? static_cast<int>(header->nStartPage) : 0;
    sheet.m_hasApply = !(header->dwFlags & PSH_NOAPPLYNOW);
    sheet.m_callback = (header->dwFlags & PSH_USECALLBACK) ? header->pfnCallback : nullptr;

    std::string caption = TextOf(header->hInstance, header->pszCaption);
    const vp::DialogTemplate& first = *sheet.m_pages.front()->m_template;
    const vp::DialogItemTemplate items[] = {
        {WC_TABCONTROLA, "", IDC_PROPSHEET_TABCONTROL, WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0},
        {"Button", kOkText, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 0, 0, 0},
        {"Button", kCancelText, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 0, 0, 0},
        {"Button", kApplyText, ID_APPLY_NOW, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 0, 0, 0, 0},
    };
    // The sheet writes in its first page's font, so their units agree.
    vp::DialogTemplate tmpl{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            0,
                            0,
                            0,
                            first.cx,
                            first.cy,
                            caption.c_str(),
                            first.fontFace,
                            first.fontSize,
                            items,
                            4};
    // Returns once the sheet has ended, so the Sheet, caption and items on this stack stay valid
    // while the dialog uses them.
    INT_PTR result = RunModalDialog(nullptr, tmpl, header->hwndParent, SheetProc, reinterpret_cast<LPARAM>(&sheet),
                                    CancelLeftOpen);
    // Release goes to each page that has a callback, including pages that were never shown and so
    // never had PSPCB_CREATE.
    for (const auto& page : sheet.m_pages) {
        PROPSHEETPAGEA& record = page->m_record;
        if ((record.dwFlags & PSP_USECALLBACK) && record.pfnCallback) {
            record.pfnCallback(nullptr, PSPCB_RELEASE, &record);
        }
    }
    // IDOK passes through, a negative result becomes -1 for failure, and anything else counts as
    // cancelled and gives 0.
    return result == IDOK ? IDOK : result < 0 ? -1 : 0;
}

HPROPSHEETPAGE WINAPI CreatePropertySheetPageA(LPCPROPSHEETPAGEA page) {
    if (!page) {
        return nullptr;
    }
    // Counting from 1 keeps a null handle free to mean failure, and a destroyed page's number is
    // not given out again.
    static uintptr_t g_nextPage = 1;
    auto handle = reinterpret_cast<HPROPSHEETPAGE>(g_nextPage++);
    PROPSHEETPAGEA& copy = PageHandles()[handle];
    copy = PROPSHEETPAGEA{};
    std::memcpy(&copy, page, std::min<size_t>(page->dwSize, sizeof copy));
    return handle;
}

BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE page) { return PageHandles().erase(page) ? TRUE : FALSE; }

bool vp::GetPropertySheetState(HWND window, PropertySheetState* state) {
    const Sheet* sheet = FindSheet(window);
    // On failure the caller's state is left untouched.
    if (!sheet || !state) {
        return false;
    }
    state->pageCount = static_cast<int>(sheet->m_pages.size());
    state->currentPage = sheet->m_current;
    state->currentPageWindow =
        sheet->m_current < 0 ? nullptr : sheet->m_pages[static_cast<size_t>(sheet->m_current)]->m_window;
    state->tabControl = sheet->m_tab;
    HWND apply = GetDlgItem(window, ID_APPLY_NOW);
    state->applyEnabled = apply && IsWindowEnabled(apply);
    return true;
}

HWND vp::GetPropertySheetPage(HWND window, int index) {
    const Sheet* sheet = FindSheet(window);
    if (!sheet || index < 0 || index >= static_cast<int>(sheet->m_pages.size())) {
        return nullptr;
    }
    // Null as well for a page that exists but has not been shown yet.
    return sheet->m_pages[static_cast<size_t>(index)]->m_window;
}
