#include "render/View3dHook.h"

#include "model/Document.h"

// The 3D draping is not built yet: no index is made and samples keep their
// colours.
LRESULT CALLBACK View3dHook(int /*code*/, WPARAM /*wparam*/, LPARAM /*lparam*/) { return 0; }

void DestroyDrapeIndex() {}
