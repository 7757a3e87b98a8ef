// Common-dialog wrappers.
#pragma once

#include "afxwin.h"
#include "afx/colour_dialog.h"
