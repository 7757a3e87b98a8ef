// The keys a person tries on the map: Ctrl+Z undoes and Ctrl+Y or
// Ctrl+Shift+Z redoes as the palette's buttons do; Delete, Ctrl+C and Ctrl+X
// delete, copy and cut the selected figure as its menu does; Ctrl+V pastes as
// the map menu does. They are the plug-in's own, taken from the messages the
// host's loop hands the application object, so they work in any host.
#pragma once

#include <windows.h>

// TRUE when msg was one of the keys above, typed on the map view or the
// palette, and has been acted on: it must not be dispatched.
BOOL RunMapShortcut(const MSG& msg);
