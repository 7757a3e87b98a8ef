// The common controls (image lists, tooltips, list views, property sheets),
// declared with the rest of the platform's Win32 interface.
#pragma once

#include <windows.h>
