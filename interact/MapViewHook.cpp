#include "interact/MapViewHook.h"

// The drawing tools are not built yet: every event is left to the host.
LRESULT CALLBACK MapViewHook(int /*code*/, WPARAM /*view*/, LPARAM /*data*/) { return 0; }
