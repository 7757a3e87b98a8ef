// Common-control wrappers.
#pragma once

#include "afxwin.h"
#include "afx/image_list.h"
#include "afx/tooltip_ctrl.h"
