// The platform's Win32 interface, as one include.
#pragma once

#include "win32/types.h"
#include "win32/user.h"
#include "win32/gdi.h"
#include "win32/dc.h"
#include "win32/commctrl.h"
#include "win32/module.h"
#include "win32/text.h"
#include "win32/nls.h"
#include "win32/fileapi.h"
#include "win32/commdlg.h"
#include "win32/menu.h"
#include "win32/clipboard.h"
#include "win32/nonclient.h"
