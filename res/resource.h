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

// The property sheet's pages (templates) and their controls.
#define IDD_PROPERTY_RECT 23104
#define IDD_PROPERTY_ELLIPSE 23556
#define IDD_PROPERTY_TEXT 23557
#define IDD_PROPERTY_TEXTSIZE 23558
#define IDD_PROPERTY_FONT 23559
#define IDD_PROPERTY_TEXTLINE 23560
#define IDD_PROPERTY_ATTR 23561
#define IDD_PROPERTY_NAME 23564
#define PROPERTY_PAGE_COUNT 8

// The name or text edit of the general pages.
#define IDC_PROP_NAME 23200
// Rectangle and ellipse: the mode radios, the sizes in metres, the six
// coordinate placeholders (top-left, bottom-right, centre; latitude then
// longitude) and the labels and frames that follow the mode.
#define IDC_PROP_MODE_CORNERS 23575
#define IDC_PROP_MODE_CENTRE 23576
#define IDC_PROP_SIZE_H 23574
#define IDC_PROP_SIZE_V 23512
#define IDC_PROP_POS_FIRST 23310
#define IDC_PROP_LABEL_TOPLEFT 23563
#define IDC_PROP_LABEL_BOTTOMRIGHT 23564
#define IDC_PROP_LABEL_CENTRE 23565
#define IDC_PROP_LABEL_LAT_FIRST 23566  // 23566 .. 23571: latitude, longitude of each row
#define IDC_PROP_LABEL_SIZE_H 23572
#define IDC_PROP_LABEL_SIZE_V 23573
#define IDC_PROP_GROUP_CORNERS 23316
#define IDC_PROP_GROUP_CENTRE 23319
// Text area: its check boxes (coordinates reuse the first four placeholders
// and the first two labels).
#define IDC_PROP_SHOW_FRAME 23577
#define IDC_PROP_SHOW_LEADER 23576
// Layout page.
#define IDC_PROP_WIDTH 23574
#define IDC_PROP_HEIGHT 23512
#define IDC_PROP_MARGIN_TOP 23576
#define IDC_PROP_MARGIN_BOTTOM 23577
#define IDC_PROP_MARGIN_LEFT 23578
#define IDC_PROP_MARGIN_RIGHT 23579
#define IDC_PROP_CHAR_SPACING 23575
#define IDC_PROP_LINE_SPACING 23513
// Font page.
#define IDC_PROP_FONT_SIZE 23100
#define IDC_PROP_FACE 23579
#define IDC_PROP_BOLD 23580
#define IDC_PROP_OUTLINE 23581
#define IDC_PROP_PREVIEW 23582
#define IDC_PROP_UNDERLINE 23583
#define IDC_PROP_ITALIC 23584
#define IDC_PROP_TEXT_COLOUR 23102
#define IDC_PROP_OUTLINE_COLOUR 23103
