// Modules: the platform's built-in system modules, found by name.
#pragma once

#include "types.h"

VP_API HMODULE WINAPI LoadLibraryA(LPCSTR name);
VP_API BOOL WINAPI FreeLibrary(HMODULE module);
VP_API HMODULE WINAPI GetModuleHandleA(LPCSTR name);
VP_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
