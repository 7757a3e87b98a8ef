// The frame's behaviour: the File menu built from the plug-ins' items, its
// shortcuts, the View menu that opens and closes the 3D view, the quit request, zooming with the wheel about the pointer
// and the status line's text.
#include "HostFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace {

// The File menu's codes, in the menu's order.
constexpr int FILE_MENU_CODES[] = {HPI_MENUPOS_FILE_OPEN, HPI_MENUPOS_FILE_NEW, HPI_MENUPOS_FILE_SAVE,
                                   HPI_MENUPOS_FILE_SAVEAS};
constexpr double WHEEL_ZOOM_MAX = 22;
constexpr int WHEEL_NOTCH = 120;  // WHEEL_DELTA: one notch of the wheel, one zoom level

// The code whose first item a Ctrl shortcut runs; 0 for other keys.
int ShortcutCode(UINT key) {
    switch (key) {
        case 'O':
            return HPI_MENUPOS_FILE_OPEN;
        case 'N':
            return HPI_MENUPOS_FILE_NEW;
        case 'S':
            return HPI_MENUPOS_FILE_SAVE;
        default:
            return 0;
    }
}

const char* ShortcutText(int positionCode) {
    switch (positionCode) {
        case HPI_MENUPOS_FILE_OPEN:
            return "\tCtrl+O";
        case HPI_MENUPOS_FILE_NEW:
            return "\tCtrl+N";
        case HPI_MENUPOS_FILE_SAVE:
            return "\tCtrl+S";
        default:
            return "";
    }
}

}  // namespace

std::string FormatLatLon(double lat, double lon) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f %c %.5f %c", std::fabs(lat), lat < 0 ? 'S' : 'N', std::fabs(lon),
                  lon < 0 ? 'W' : 'E');
    return text;
}

void HostFrame::ShowFrame() {
    if (FrameShown()) return;
    CreateFrameStrips(&m_windows);
    POINT centre{m_map.View().ViewSize().cx / 2, m_map.View().ViewSize().cy / 2};
    UpdateStatusLine(centre);
}

std::vector<FileMenuEntry> HostFrame::FileMenuEntries() const {
    std::vector<FileMenuEntry> entries;
    UINT command = HOST_FILE_COMMAND_FIRST;
    for (int code : FILE_MENU_CODES) {
        bool first = true;
        for (const MenuItem* item : m_plugins.MenuItems(code)) {
            FileMenuEntry entry;
            entry.command = command++;
            entry.positionCode = code;
            entry.itemId = item->id;
            entry.label = std::string(FileMenuVerb(code)) + ": " + m_plugins.MenuLabel(*item) + (first ? ShortcutText(code) : "");
            entry.enabled = m_plugins.MenuEnabled(*item);
            entries.push_back(entry);
            first = false;
        }
    }
    return entries;
}

void HostFrame::ShowFileMenu() {
    std::vector<FileMenuEntry> entries = FileMenuEntries();
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const FileMenuEntry& entry : entries)
        AppendMenuA(menu, MF_STRING | (entry.enabled ? 0u : static_cast<UINT>(MF_GRAYED)), entry.command,
                    entry.label.c_str());
    if (!entries.empty()) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, HOST_FILE_COMMAND_QUIT, HOST_QUIT_LABEL);
    // Under the menu bar's title, as a menu bar drops its menus.
    POINT at{0, HOST_MENU_BAR_HEIGHT};
    if (m_windows.menuBar) ClientToScreen(m_windows.menuBar, &at);
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, m_windows.main, nullptr));
    DestroyMenu(menu);
    if (chosen == HOST_FILE_COMMAND_QUIT) {
        RequestQuit();
        return;
    }
    for (const FileMenuEntry& entry : entries)
        if (entry.command == chosen && entry.enabled) m_plugins.RunMenuItemById(entry.itemId);
}

void HostFrame::ShowViewMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    AppendMenuA(menu, MF_STRING | (m_view3d.IsOpen() ? static_cast<UINT>(MF_CHECKED) : 0u), HOST_VIEW_COMMAND_VIEW3D,
                HOST_VIEW3D_MENU_LABEL);
    POINT at{HOST_FILE_TITLE_WIDTH, HOST_MENU_BAR_HEIGHT};
    if (m_windows.menuBar) ClientToScreen(m_windows.menuBar, &at);
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, m_windows.main, nullptr));
    DestroyMenu(menu);
    if (chosen != HOST_VIEW_COMMAND_VIEW3D) return;
    // The item is checked while the view is open: choosing it then closes it.
    if (m_view3d.IsOpen()) {
        m_view3d.Close();
    } else {
        m_view3d.Open();
    }
}

bool HostFrame::RunFileShortcut(UINT key) {
    int code = ShortcutCode(key);
    if (code == 0) return false;
    std::vector<const MenuItem*> items = m_plugins.MenuItems(code);
    if (!items.empty()) m_plugins.RunMenuItemById(items.front()->id);
    return true;
}

bool HostFrame::TakeQuitRequest() {
    bool requested = m_quitRequested;
    m_quitRequested = false;
    return requested;
}

void HostFrame::MapWheel(POINT pixel, int delta) {
    double zoom = std::clamp(m_map.View().Zoom() + static_cast<double>(delta) / WHEEL_NOTCH, 0.0, WHEEL_ZOOM_MAX);
    if (zoom == m_map.View().Zoom()) return;
    m_map.View().ZoomAbout(pixel, zoom);
    m_map.RepaintView();
    UpdateStatusLine(pixel);
}

void HostFrame::UpdateStatusLine(POINT pixel) {
    m_statusPointer = pixel;
    tagGEOPOS pos = m_map.View().PixelToPos(pixel);
    pos.lon = std::remainder(pos.lon, 360.0);  // a place, as a person reads it: within ±180°
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "zoom %g", m_map.View().Zoom());
    m_statusText = FormatLatLon(pos.lat, pos.lon) + "   " + zoom;
    if (m_windows.statusLine) {
        InvalidateRect(m_windows.statusLine, nullptr, TRUE);
        UpdateWindow(m_windows.statusLine);
    }
}
