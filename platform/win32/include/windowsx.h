// The message crackers (GET_X_LPARAM, GET_Y_LPARAM), declared with the rest
// of the platform's Win32 interface.
#pragma once

#include <windows.h>
