// After a change the plug-in asks the host to redraw the active view, not
// necessarily the view an event came with.
#pragma once

#include <PluginIf.h>

inline void RedrawActiveView() { HPI_UpdateView(HPI_GetActiveView(), 1); }
