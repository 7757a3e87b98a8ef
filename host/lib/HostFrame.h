// The host's frame around its parts: a menu bar strip at the top of the
// main window with the File and View menus, and a status line strip at the bottom.
// The platform draws no non-client area, so both are child windows the
// host paints. An interactive run shows them; a headless run keeps the
// main window as its parts alone, so a script's pixels stay where they were.
#pragma once

#include <windows.h>

#include <string>

constexpr int HOST_MENU_BAR_HEIGHT = 20;
constexpr int HOST_STATUS_LINE_HEIGHT = 20;
// The menu bar's titles, side by side from the left: File, then View.
constexpr int HOST_FILE_TITLE_WIDTH = 90;
constexpr int HOST_VIEW_TITLE_WIDTH = 70;

// The File menu's commands: the plug-ins' items get HOST_FILE_COMMAND_FIRST
// and up, in the menu's order; Quit has its own.
constexpr UINT HOST_FILE_COMMAND_FIRST = 0x1000;
constexpr UINT HOST_FILE_COMMAND_QUIT = 0x0FFF;
// The View menu's command that opens the 3D view.
constexpr UINT HOST_VIEW_COMMAND_VIEW3D = 0x0FFE;

// One entry of the File menu as it is shown.
struct FileMenuEntry {
    UINT command = 0;
    int positionCode = 0;
    UINT itemId = 0;  // the plug-in's menu item
    std::string label;  // code page 932, with the shortcut after a tab
    bool enabled = true;
};

// The frame's texts (FrameLabels.cpp, code page 932).
extern const char HOST_FILE_MENU_TITLE[];  // "ファイル(&F)"
extern const char HOST_QUIT_LABEL[];       // "終了(&X)"
extern const char HOST_VIEW_MENU_TITLE[];    // "表示(&V)"
extern const char HOST_VIEW3D_MENU_LABEL[];  // "3D ビュー(&3)"
// What a position code's items are prefixed with in the File menu: "開く",
// "新規作成", "上書き保存", "名前を付けて保存"; "" for other codes.
const char* FileMenuVerb(int positionCode);

// "35.68123 N 139.76712 E": five decimals, the hemisphere after each.
std::string FormatLatLon(double lat, double lon);
