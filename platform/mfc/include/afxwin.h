// The MFC-shaped class library, as one include.
#pragma once

#include <windows.h>

#include "afx/cstring.h"
#include "afx/array.h"
#include "afx/app.h"
#include "afx/window.h"
#include "afx/dialog.h"
#include "afx/data_exchange.h"
#include "afx/gdi.h"
#include "afx/dc.h"
#include "afx/font.h"
#include "afx/file.h"
#include "afx/combo_box.h"
#include "afx/scroll_bar.h"
#include "afx/edit.h"
#include "afx/button.h"
#include "afx/static.h"
