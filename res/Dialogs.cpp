// Dialog templates. Controls are listed in tab order; positions in dialog
// units (x, y, width, height).
#include "res/Resources.h"

#include <windows.h>

#include <iterator>

namespace {

// Describes three dialogs as constant data: a table of controls for each, and a template that
// joins the table with window style, size, caption and font. The templates point into the tables,
// which live as long as the program, and take their counts from std::size, so a control added to a
// table is counted by itself. Controls with id -1 cannot be told apart by id; those that code must
// reach have ids of their own.
constexpr DWORD kToolButton = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP;
// A plain button springs back after a click, while kToolButton stays pressed until it is clicked
// again. Being check boxes, tool buttons do not release one another as automatic radio buttons
// would.
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kEtchedLine = SS_ETCHEDHORZ;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Tool ids run from IDC_TOOL_FIRST + 0 to + 8, so a tool put in the middle shifts the ids after
// it. A combo box's height includes its dropped list: the pattern box at y 160 with height 231
// reaches past the palette's 190, which the list may do.
const vp::DialogItemTemplate kPaletteItems[] = {
    {"BUTTON", "レイヤー一覧", IDC_LAYER_LIST_BUTTON, kPushButton, 0, 1, 2, 46, 15},
    {"STATIC", nullptr, -1, kEtchedLine, 0, 0, 19, 73, 1},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 0, kToolButton | WS_GROUP, 0, 1, 23, 14, 15},
    {"BUTTON", nullptr, IDC_UNDO, kPushButton, 0, 16, 23, 14, 15},
    {"BUTTON", nullptr, IDC_REDO, kPushButton, 0, 31, 23, 14, 15},
    {"BUTTON", nullptr, IDC_EDIT_LOCK, kToolButton, 0, 59, 23, 14, 15},
    {"STATIC", nullptr, -1, kEtchedLine, 0, 0, 42, 73, 1},
    {"STATIC", "描画ツール", -1, SS_LEFT, 0, 2, 45, 34, 8},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 1, kToolButton, 0, 1, 56, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 2, kToolButton, 0, 1, 73, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 3, kToolButton, 0, 16, 73, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 4, kToolButton, 0, 31, 73, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 5, kToolButton, 0, 1, 90, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 6, kToolButton, 0, 16, 90, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 7, kToolButton, 0, 31, 90, 14, 15},
    {"BUTTON", nullptr, IDC_TOOL_FIRST + 8, kToolButton, 0, 45, 90, 14, 15},
    {"STATIC", nullptr, -1, kEtchedLine, 0, 0, 115, 73, 1},
    {"STATIC", "線", -1, SS_LEFT, 0, 2, 119, 8, 8},
    {"BUTTON", nullptr, IDC_LINE_COLOUR, BS_OWNERDRAW | WS_TABSTOP, 0, 0, 129, 15, 13},
    {"COMBOBOX", nullptr, IDC_LINE_WIDTH, kDropList, 0, 15, 129, 20, 76},
    {"COMBOBOX", nullptr, IDC_LINE_STYLE, kDropList | CBS_OWNERDRAWFIXED, 0, 35, 129, 38, 76},
    {"STATIC", "塗り", -1, SS_LEFT, 0, 2, 150, 13, 8},
    {"BUTTON", nullptr, IDC_FILL_COLOUR, BS_OWNERDRAW | WS_TABSTOP, 0, 0, 160, 15, 13},
    {"COMBOBOX", nullptr, IDC_FILL_PATTERN, kDropList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 15, 160, 58, 231},
};

// The rows fill the panel's height of 430: the buttons end at 27, the frame spans 28 to 417, and
// the bottom text spans 420 to 430.
const vp::DialogItemTemplate kLayerPanelItems[] = {
    {"STATIC", "レイヤー", IDC_LAYER_TITLE, SS_LEFT, 0, 1, 3, 118, 10},
    {"BUTTON", "新規", IDC_LAYER_NEW, kPushButton, 0, 0, 13, 31, 14},
    {"BUTTON", "削除", IDC_LAYER_DELETE, kPushButton, 0, 32, 13, 31, 14},
    {"BUTTON", "↑", IDC_LAYER_UP, kPushButton, 0, 70, 13, 14, 14},
    {"BUTTON", "↓", IDC_LAYER_DOWN, kPushButton, 0, 85, 13, 14, 14},
    // Marks where the list window goes; the panel hides it.
    {"STATIC", nullptr, IDC_LAYER_LIST_FRAME, SS_ETCHEDFRAME, 0, 0, 28, 119, 389},
    {"STATIC", "Static", IDC_LAYER_BOTTOM, SS_LEFT | SS_SUNKEN, 0, 0, 420, 119, 10},
};

// IDOK and IDCANCEL are the ids that Enter and Esc send in a dialog.
const vp::DialogItemTemplate kRenameItems[] = {
    {"STATIC", "レイヤー名", -1, SS_LEFT, 0, 7, 7, 50, 8},
    {"EDIT", nullptr, IDC_RENAME_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 18, 187, 13},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 90, 38, 50, 14},
    {"BUTTON", "キャンセル", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, 144, 38, 50, 14},
};

}  // namespace

const vp::DialogTemplate g_toolPaletteTemplate = {
    WS_CHILD | WS_BORDER | DS_SETFONT, 0, 0, 0, 74, 190, "Velmora ツール", "ＭＳ Ｐゴシック", 9, kPaletteItems,
    static_cast<int>(std::size(kPaletteItems)),
};

// DS_CONTROL lets the Tab key of a surrounding dialog move into this child's controls.
const vp::DialogTemplate g_layerPanelTemplate = {
    WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 0, 120, 430, "", "ＭＳ Ｐゴシック", 9, kLayerPanelItems,
    static_cast<int>(std::size(kLayerPanelItems)),
};

const vp::DialogTemplate g_renameLayerTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER, 0, 0, 0, 201, 59, "名前変更",
    "ＭＳ Ｐゴシック", 9, kRenameItems, static_cast<int>(std::size(kRenameItems)),
};
