/*
 * Builds the host's main window and its parts, lays them out, and turns their window messages into
 * calls on the host's services. CreateHostWindows makes the frame with the panel area, map view
 * and feature bar; CreateFrameStrips can add the menu bar, search field, result list and status
 * line later. Both end in LayoutHostWindows, which runs again when the main window changes size.
 * The window procedures get no context of their own, so they find the services through g_host. The
 * handles from CreateHostWindows reach g_host only after it returns, and a handle may be null when
 * its window was not made.
 */
#include "HostWindows.h"

#include <vplatform/system.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "HostServices.h"
#include "SearchBox.h"

namespace {

constexpr char CLASS_MAIN[] = "AlveronFrame";
constexpr char CLASS_PANEL_AREA[] = "AlveronDialogPanel";
constexpr char CLASS_MAP_VIEW[] = "AlveronMapView";
constexpr char CLASS_FEATURE_BAR[] = "AlveronFeatureBar";
constexpr char CLASS_MENU_BAR[] = "AlveronMenuBar";
constexpr char CLASS_STATUS_LINE[] = "AlveronStatusLine";
// The titles' places on the menu bar.
constexpr RECT MENU_TITLE_RECT{0, 0, HOST_FILE_TITLE_WIDTH, HOST_MENU_BAR_HEIGHT};
// Begins where the File title ends: x from 90 up to 160. PtInRect leaves out the right edge, so a
// click at x = 90 belongs to View alone.
constexpr RECT VIEW_TITLE_RECT{HOST_FILE_TITLE_WIDTH, 0, HOST_FILE_TITLE_WIDTH + HOST_VIEW_TITLE_WIDTH,
                               HOST_MENU_BAR_HEIGHT};
// The search field sits at the menu bar's right end, a pixel inside it,
// with its cue before it.
constexpr int SEARCH_FIELD_MARGIN = 1;
// Used twice, and both must agree: LayoutHostWindows keeps this width free left of the field, and
// MenuBarProc draws the cue there.
constexpr int SEARCH_CUE_WIDTH = 90;
// The ids 1 to 5 are taken by the CreatePart calls further down.
constexpr int SEARCH_FIELD_ID = 6;
constexpr int SEARCH_RESULTS_ID = 7;

// The edit and list box classes' own procedures, under the search field's.
WNDPROC g_editProc = nullptr;
WNDPROC g_listBoxProc = nullptr;

// The comparisons with g_host.Windows().main make messages harmless while the window is still
// being created: g_host does not hold its handle yet, so nothing is laid out or forgotten.
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_SIZE:
            if (g_host.Windows().main == hwnd) {
                // A drop-down closes when its window changes size.
                g_host.SearchBox().CloseList();
                LayoutHostWindows(g_host.Windows());
            }
            return 0;
        case WM_DESTROY:
            // The parts go with the main window; no call may reach them after.
            if (g_host.Windows().main == hwnd) g_host.ForgetWindows();
            return 0;
        // Returning 0 keeps the message from DefWindowProcA, which would destroy the window at
        // once; the request is only noted until TakeQuitRequest picks it up.
        case WM_CLOSE:
            // The session decides: the plug-in may want to save first.
            if (g_host.Windows().main == hwnd) g_host.Frame().RequestQuit();
            return 0;
        case WM_SETFOCUS:
            // Keys are for the map view, as in a frame with one view.
            if (g_host.Windows().main == hwnd && g_host.Windows().mapView) SetFocus(g_host.Windows().mapView);
            return 0;
    }
    if (msg == HOST_PANEL_MOVED && hwnd == g_host.Windows().panelArea) {
        g_host.Registry().DialogPanelMoved(static_cast<UINT>(wparam),
                                POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Mouse messages carry signed client coordinates: with the capture the
// pointer may be left of or above the view.
POINT ClientPoint(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// A click on the map gives it the keys, so Escape reaches the tool.
void TakeFocus(HWND hwnd) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
}

LRESULT CALLBACK MapViewProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_PAINT:
            g_host.Map().PaintMapView(hwnd);
            return 0;
        case WM_TIMER:
            if (wparam == MapSession::TILE_TIMER_ID) {
                g_host.Map().TakeArrivedTiles();
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            // The map covers every pixel; erasing first would only flicker.
            return 1;
        case WM_MOUSEMOVE:
            g_host.Map().MapMouseMove(ClientPoint(lparam));
            // UpdateStatusLine formats the text anew at every call, so mouse moves skip it while
            // there is no strip to show it.
            if (g_host.Frame().FrameShown()) g_host.Frame().UpdateStatusLine(ClientPoint(lparam));
            return 0;
        case WM_MOUSEWHEEL: {
            // The wheel's pointer comes in screen coordinates.
            POINT pointer = ClientPoint(lparam);
            ScreenToClient(hwnd, &pointer);
            // The delta is signed. MapWheel divides it by 120, so 240 zooms in two levels and -60
            // zooms out half a level, within 0 to 22.
            g_host.Frame().MapWheel(pointer, GET_WHEEL_DELTA_WPARAM(wparam));
            return 0;
        }
        case WM_LBUTTONDOWN:
            TakeFocus(hwnd);
            g_host.Map().MapLeftDown(ClientPoint(lparam), wparam);
            return 0;
        case WM_LBUTTONUP:
            g_host.Map().MapLeftUp(ClientPoint(lparam), wparam);
            return 0;
        case WM_LBUTTONDBLCLK:
            TakeFocus(hwnd);
            g_host.Map().MapDoubleClick(ClientPoint(lparam));
            return 0;
        // The press only takes the keys; the map is told of a right click at the release.
        case WM_RBUTTONDOWN:
            TakeFocus(hwnd);
            return 0;
        case WM_RBUTTONUP:
            g_host.Map().MapRightUp(ClientPoint(lparam), wparam);
            return 0;
        case WM_KEYDOWN:
            g_host.Map().MapKeyDown(static_cast<UINT>(wparam));
            return 0;
        case WM_SETCURSOR:
            // wParam is the window under the pointer and the low word of lParam the hit-test code.
            // Anything but this window's own client area goes to DefWindowProcA; TRUE below stops
            // it from putting the class's arrow back.
            if (reinterpret_cast<HWND>(wparam) != hwnd || LOWORD(lparam) != HTCLIENT) break;
            g_host.Map().MapSetCursor();
            return TRUE;
        case WM_CAPTURECHANGED:
            // lParam names the window gaining the capture. The ReleaseCapture in
            // MapSession::EndTool leads here too, by then with the tool already disarmed.
            g_host.Map().MapCaptureLost(reinterpret_cast<HWND>(lparam));
            return 0;
    }
    if (msg == HOST_PANEL_MOVED && hwnd == g_host.Windows().panelArea) {
        g_host.Registry().DialogPanelMoved(static_cast<UINT>(wparam),
                                POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// The panel area and the feature bar: the panels placed in them fill them,
// and follow when the frame is resized.
LRESULT CALLBACK PartProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_SIZE) {
        // Every child gets the whole new client area, which keeps up the size PlaceInside gave it.
        // MoveWindow leaves the sibling order alone, so the walk is not disturbed.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            MoveWindow(child, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        }
        return 0;
    }
    // The feature bar shares this procedure, hence the check of the handle. The position is packed
    // as two 16-bit words, and the cast to short keeps the sign: 0xFFF6 becomes -10, not 65526.
    if (msg == HOST_PANEL_MOVED && hwnd == g_host.Windows().panelArea) {
        g_host.Registry().DialogPanelMoved(static_cast<UINT>(wparam),
                                POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// The brush is made for this one fill and deleted after it; otherwise each paint would leave a GDI
// object behind.
void FillStrip(HDC dc, const RECT& rect) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &rect, face);
    DeleteObject(face);
}

LRESULT CALLBACK MenuBarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            RECT client{};
            GetClientRect(hwnd, &client);
            FillStrip(dc, client);
            // The previous font is kept so that it can be selected again before EndPaint. The
            // stock font belongs to the system and is not deleted.
            HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            // DrawTextA wants a writable rectangle, so it gets a copy of the constant. Without
            // DT_NOPREFIX it reads the & in a title as the mark of an underlined letter.
            RECT title = MENU_TITLE_RECT;
            DrawTextA(dc, HOST_FILE_MENU_TITLE, -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            RECT view = VIEW_TITLE_RECT;
            DrawTextA(dc, HOST_VIEW_MENU_TITLE, -1, &view, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            RECT field{};
            // With no search field the call fails and no cue is drawn. The field's screen position
            // is turned into the strip's coordinates: a field starting at x = 500 puts the cue
            // between 410 and 496.
            if (GetWindowRect(g_host.Windows().searchField, &field)) {
                POINT left{field.left, field.top};
                ScreenToClient(hwnd, &left);
                RECT cue{left.x - SEARCH_CUE_WIDTH, 0, left.x - 4, client.bottom};
                DrawTextA(dc, HOST_SEARCH_CUE, -1, &cue, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            }
            SelectObject(dc, font);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            POINT at = ClientPoint(lparam);
            // The two rectangles do not overlap, so one click opens at most one menu. The call
            // comes back only when the menu has closed and the choice has run.
            if (PtInRect(&MENU_TITLE_RECT, at)) g_host.Frame().ShowFileMenu();
            if (PtInRect(&VIEW_TITLE_RECT, at)) g_host.Frame().ShowViewMenu();
            return 0;
        }
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// Leaving the field and its list for another window closes the list.
void SearchFocusLeft(HWND to) {
    const HostWindows& windows = g_host.Windows();
    // A move between the field and the list must leave the list open, or Down could not enter it.
    // A null handle, when no window gets the focus, counts as leaving.
    if (to != windows.searchField && to != windows.searchResults) g_host.SearchBox().CloseList();
}

// The search field: an edit control whose Return searches, Down goes into
// the results and Escape closes them.
LRESULT CALLBACK SearchFieldProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_KEYDOWN:
            if (wparam == VK_RETURN) {
                g_host.SearchBox().RunSearch();
                return 0;
            }
            if (wparam == VK_ESCAPE) {
                g_host.SearchBox().CloseList();
                return 0;
            }
            // When EnterList returns false, the key goes on to the edit control as usual.
            if (wparam == VK_DOWN && g_host.SearchBox().EnterList()) return 0;
            break;
        case WM_CHAR:
            // The keys above also make characters; one line types neither.
            if (wparam == '\r' || wparam == 0x1B) return 0;
            break;
        // Passed on after the list is dealt with, because the edit control must see the loss of
        // focus itself to take its caret away.
        case WM_KILLFOCUS:
            SearchFocusLeft(reinterpret_cast<HWND>(wparam));
            break;
    }
    return CallWindowProcA(g_editProc, hwnd, msg, wparam, lparam);
}

// The results: a click on a row or Return on the selected one chooses it,
// Escape goes back to the field.
LRESULT CALLBACK SearchResultsProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_KEYDOWN:
            if (wparam == VK_RETURN) {
                g_host.SearchBox().Choose(g_host.SearchBox().SelectedRow());
                return 0;
            }
            if (wparam == VK_ESCAPE) {
                // Closed explicitly, since the focus change that follows would not do it:
                // SearchFocusLeft ignores a move to the field.
                g_host.SearchBox().CloseList();
                SetFocus(g_host.Windows().searchField);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == '\r' || wparam == 0x1B) return 0;
            break;
        case WM_KILLFOCUS:
            SearchFocusLeft(reinterpret_cast<HWND>(wparam));
            break;
        case WM_LBUTTONUP: {
            // The press selected the row under the pointer; the release on it chooses it.
            LRESULT result = CallWindowProcA(g_listBoxProc, hwnd, msg, wparam, lparam);
            // Read only after the list box has handled the release, so its own mouse handling is
            // finished before Choose acts on the row.
            int row = g_host.SearchBox().SelectedRow();
            RECT item{};
            POINT at = ClientPoint(lparam);
            // A negative row means no selection and is ruled out before the cast to WPARAM. A
            // release outside the selected row, such as in the empty space below the last one,
            // chooses nothing.
            if (row >= 0 && SendMessageA(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(row),
                                         reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
                PtInRect(&item, at)) {
                g_host.SearchBox().Choose(row);
            }
            return result;
        }
    }
    return CallWindowProcA(g_listBoxProc, hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK StatusLineProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillStrip(dc, client);
        HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = client;
        text.left += 6;
        // Painting only reads the text. HostFrame::UpdateStatusLine builds it and then invalidates
        // this strip.
        const std::string& status = g_host.Frame().StatusText();
        DrawTextA(dc, status.c_str(), static_cast<int>(status.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, font);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// With no background brush DefWindowProcA erases nothing, which suits the strips, as they fill
// their whole client area when painting. Registering a name a second time fails and leaves the
// first class in force, so creating the windows again still works.
void RegisterHostClass(LPCSTR name, WNDPROC proc, UINT style, HBRUSH background = nullptr) {
    WNDCLASSA wc{};
    wc.style = style;
    wc.hbrBackground = background;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

HWND CreatePart(LPCSTR className, LPCSTR name, HWND parent, int id) {
    // Parts start with no size and get their place from LayoutHostWindows. For a child window the
    // menu argument carries its id. WS_CLIPSIBLINGS keeps a part from painting over a sibling
    // lying on top of it, such as the result list.
    return CreateWindowExA(0, className, name, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           0, 0, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

// Puts procedure in place of a control's own and gives back the own one.
WNDPROC Subclass(HWND control, WNDPROC procedure) {
    // SetWindowLongPtrA returns the value it replaces, here the procedure that CallWindowProcA
    // needs later.
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<intptr_t>(procedure)));
}

void CreateSearchField(HostWindows* windows) {
    // The field is a child of the menu bar, but the list is a child of the main window: a child is
    // clipped to its parent, and the list has to reach below the 20-pixel strip.
    windows->searchField = CreateWindowExA(
        WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
        windows->menuBar, reinterpret_cast<HMENU>(static_cast<intptr_t>(SEARCH_FIELD_ID)), nullptr, nullptr);
    // Over the parts below the menu bar, hidden until there are results.
    windows->searchResults = CreateWindowExA(
        0, "LISTBOX", "", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_CLIPSIBLINGS | LBS_NOTIFY, 0,
        0, 0, 0, windows->main, reinterpret_cast<HMENU>(static_cast<intptr_t>(SEARCH_RESULTS_ID)), nullptr,
        nullptr);
    // If either control is missing, the other keeps its own procedure and font, and neither
    // replacement procedure is installed.
    if (!windows->searchField || !windows->searchResults) return;
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SendMessageA(windows->searchField, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(windows->searchResults, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    g_editProc = Subclass(windows->searchField, SearchFieldProc);
    g_listBoxProc = Subclass(windows->searchResults, SearchResultsProc);
}

}  // namespace

HostWindows CreateHostWindows() {
    // Set before the main window is created, which takes the whole of this size.
    vp::SetScreenSize(HOST_SCREEN_WIDTH, HOST_SCREEN_HEIGHT);
    RouteKeysToModelessDialogs();
    RegisterHostClass(CLASS_MAIN, MainProc, 0);
    RegisterHostClass(CLASS_PANEL_AREA, PartProc, 0);
    // Without CS_DBLCLKS the map would get no WM_LBUTTONDBLCLK. The redraw styles invalidate the
    // whole view when its width or height changes.
    RegisterHostClass(CLASS_MAP_VIEW, MapViewProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    // Empty, the feature bar shows the face colour of a window's parts.
    RegisterHostClass(CLASS_FEATURE_BAR, PartProc, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));

    HostWindows windows;
    windows.main = CreateWindowExA(0, CLASS_MAIN, "Alveron", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                   0, 0, HOST_SCREEN_WIDTH, HOST_SCREEN_HEIGHT, nullptr, nullptr, nullptr,
                                   nullptr);
    if (!windows.main) return windows;
    windows.panelArea = CreatePart(CLASS_PANEL_AREA, "DialogPanel", windows.main, 1);
    windows.mapView = CreatePart(CLASS_MAP_VIEW, "MapView", windows.main, 2);
    windows.featureBar = CreatePart(CLASS_FEATURE_BAR, "FeatureBar", windows.main, 3);
    // Needed here because any WM_SIZE sent during creation was ignored by MainProc, so the parts
    // still have no size.
    LayoutHostWindows(windows);
    return windows;
}

void CreateFrameStrips(HostWindows* windows) {
    // A set menuBar marks the strips as made, the same test as FrameShown, so a repeated call adds
    // nothing.
    if (!windows->main || windows->menuBar) return;
    RegisterHostClass(CLASS_MENU_BAR, MenuBarProc, 0);
    RegisterHostClass(CLASS_STATUS_LINE, StatusLineProc, 0);
    windows->menuBar = CreatePart(CLASS_MENU_BAR, "MenuBar", windows->main, 4);
    windows->statusLine = CreatePart(CLASS_STATUS_LINE, "StatusLine", windows->main, 5);
    if (windows->menuBar) CreateSearchField(windows);
    // Gives the new strips their places and takes their height from the three parts between them.
    LayoutHostWindows(*windows);
}

int FrameStripsHeight(const HostWindows& windows) {
    // 40 with both strips, 0 with neither. These are the nominal heights; LayoutHostWindows may
    // cut them in a very low window.
    return (windows.menuBar ? HOST_MENU_BAR_HEIGHT : 0) + (windows.statusLine ? HOST_STATUS_LINE_HEIGHT : 0);
}

void LayoutHostWindows(const HostWindows& windows) {
    RECT client{};
    if (!windows.main || !GetClientRect(windows.main, &client)) return;
    int width = client.right - client.left;
    int fullHeight = client.bottom - client.top;
    // The menu bar takes its height first, then the status line, and the parts get the rest. A
    // client height of 600 leaves 560 starting at y = 20; a height of 30 gives 20, 10 and 0.
    int menuBar = windows.menuBar ? std::min(HOST_MENU_BAR_HEIGHT, fullHeight) : 0;
    int statusLine = windows.statusLine ? std::min(HOST_STATUS_LINE_HEIGHT, fullHeight - menuBar) : 0;
    int top = menuBar;
    int height = fullHeight - menuBar - statusLine;
    if (windows.menuBar) MoveWindow(windows.menuBar, 0, 0, width, menuBar, TRUE);
    if (windows.searchField) {
        int titles = HOST_FILE_TITLE_WIDTH + HOST_VIEW_TITLE_WIDTH + SEARCH_CUE_WIDTH;
        // The titles and cue need 90 + 70 + 90 = 250 pixels. At a width of 300 the field gets at
        // most 49; at 200 the difference is negative and the width becomes 0.
        int fieldWidth = std::max(0, std::min(HOST_SEARCH_FIELD_WIDTH, width - titles - SEARCH_FIELD_MARGIN));
        MoveWindow(windows.searchField, width - fieldWidth - SEARCH_FIELD_MARGIN, SEARCH_FIELD_MARGIN, fieldWidth,
                   std::max(0, menuBar - 2 * SEARCH_FIELD_MARGIN), TRUE);
    }
    if (windows.statusLine) MoveWindow(windows.statusLine, 0, fullHeight - statusLine, width, statusLine, TRUE);
    // In a narrow window the panel area is served first, then the feature bar, and the map view
    // gets what remains. The three widths add up to the client width, and none is negative.
    int panel = width < HOST_PANEL_AREA_WIDTH ? width : HOST_PANEL_AREA_WIDTH;
    int bar = width - panel < HOST_FEATURE_BAR_WIDTH ? width - panel : HOST_FEATURE_BAR_WIDTH;
    int view = width - panel - bar;
    if (windows.panelArea) MoveWindow(windows.panelArea, 0, top, panel, height, TRUE);
    if (windows.mapView) MoveWindow(windows.mapView, panel, top, view, height, TRUE);
    if (windows.featureBar) MoveWindow(windows.featureBar, panel + view, top, bar, height, TRUE);
}

void PlaceInside(HWND window, HWND part) {
    RECT client{};
    // A null handle, or a part whose client area cannot be read, leaves the window where it was.
    if (!window || !part || !GetClientRect(part, &client)) return;
    // Comes before the move, because MoveWindow takes a child's position relative to its parent.
    // PartProc keeps the window filling the part from then on.
    SetParent(window, part);
    MoveWindow(window, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}
