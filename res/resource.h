// Resource and control ids of the plug-in.
#pragma once

// Dialog templates.
#define IDD_TOOL_PALETTE 23000
#define IDD_LAYER_PANEL 23030

// Bitmaps.
#define IDB_TOOL_IMAGES 23509
#define IDB_FILL_PATTERN_FIRST 23560  // fill pattern n is IDB_FILL_PATTERN_FIRST + n
#define FILL_PATTERN_COUNT 54

// Cursors.
#define IDC_VERTEX_CURSOR 23303
#define IDC_HANDLE_CURSOR 23304

// Window ids.
#define IDW_MENU_WINDOW 1001

// The tool strip: 12 images of 24 x 24 side by side, yellow = transparent.
#define TOOL_IMAGE_SIZE 24
#define TOOL_IMAGE_COUNT 12
#define TOOL_IMAGE_MASK_COLOUR 0x00FFFF
