// Resource, control and command ids of the plug-in: every id the plug-in's
// resources, dialogs and menus are known by. Ids of different kinds live in
// different tables, so a bitmap and a command may share a number.
#pragma once

// Dialog templates.
#define IDD_TOOL_PALETTE 23000
#define IDD_LAYER_PANEL 23030
#define IDD_RENAME_LAYER 23563

// Bitmaps.
#define IDB_TOOL_IMAGES 23509
#define IDB_FILL_PATTERN_FIRST 23560  // fill pattern n is IDB_FILL_PATTERN_FIRST + n
#define FILL_PATTERN_COUNT 54

// Cursors.
#define IDC_VERTEX_CURSOR 23303
#define IDC_HANDLE_CURSOR 23304

// Controls of the tool palette: tool n is button IDC_TOOL_FIRST + n.
#define IDC_TOOL_FIRST 23401
#define IDC_TOOL_LAST 23409
#define IDC_LAYER_LIST_BUTTON 23529
#define IDC_UNDO 23536
#define IDC_REDO 23537
#define IDC_EDIT_LOCK 23440
#define IDC_LINE_COLOUR 23102
#define IDC_LINE_WIDTH 23100
#define IDC_LINE_STYLE 23101
#define IDC_FILL_COLOUR 23314
#define IDC_FILL_PATTERN 23315

// Strings: the palette's tooltips, IDS_TOOLTIP_FIRST + n in the order of
// the controls they name (see the palette).
#define IDS_TOOLTIP_FIRST 23000
#define IDS_TOOLTIP_COUNT 18

// Controls of the layer panel and the rename dialog.
#define IDC_LAYER_TITLE 23032
#define IDC_LAYER_NEW 23586
#define IDC_LAYER_DELETE 23587
#define IDC_LAYER_UP 23588
#define IDC_LAYER_DOWN 23589
#define IDC_LAYER_LIST_FRAME 23585
#define IDC_LAYER_BOTTOM 23033
#define IDC_LAYER_LIST 23567
#define IDC_RENAME_EDIT 23589

// Commands of the layer list's menu.
#define ID_LAYER_RENAME 23568
#define ID_LAYER_DELETE 23569

// Commands of the figure menu, received by the hidden window "MenuWnd".
#define ID_FIGURE_CUT 23508
#define ID_FIGURE_COPY 23509
#define ID_FIGURE_INSERTPOINT 23511
#define ID_FIGURE_DELETE 23546
#define ID_FIGURE_PROPERTIES 23547
#define ID_FIGURE_TOTOP 23570
#define ID_FIGURE_TOBOTTOM 23571

// Window ids.
#define IDW_MENU_WINDOW 1001

// The tool strip: 12 images of 24 x 24 side by side, yellow = transparent.
#define TOOL_IMAGE_SIZE 24
#define TOOL_IMAGE_COUNT 12
#define TOOL_IMAGE_MASK_COLOUR 0x00FFFF

// The coordinate edit control: its four fields (degrees, then parts 1 to
// 3) are IDC_LATLON_DEG + n, children of the control itself; the notation
// menu's command for notation n is ID_LATLON_NOTATION_FIRST + n.
#define IDC_LATLON_DEG 23559
#define IDC_LATLON_PART1 23560
#define IDC_LATLON_PART2 23561
#define IDC_LATLON_PART3 23562
#define IDC_LATLON_MENU 23563
#define ID_LATLON_NOTATION_FIRST 23564
