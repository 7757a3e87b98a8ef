// Common-dialog wrappers and property sheets.
#pragma once

#include "afxwin.h"
#include "afx/colour_dialog.h"
#include "afx/property_sheet.h"
