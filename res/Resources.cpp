#include "res/Resources.h"

#include "res/resource.h"

#include <afxwin.h>

namespace {

const vp::ResourceEntry kEntries[] = {
    {vp::RES_DIALOG, IDD_TOOL_PALETTE, &g_toolPaletteTemplate},
    {vp::RES_DIALOG, IDD_LAYER_PANEL, &g_layerPanelTemplate},
    {vp::RES_BITMAP, IDB_TOOL_IMAGES, &g_toolImagesBitmap},
};

// Registers the table for as long as the module is loaded, as the linker
// would bind resources into a Windows module.
struct ResourceRegistration {
    HINSTANCE instance;
    ResourceRegistration()
        : instance(vp::RegisterModuleResources("Draw.hpl", kEntries, sizeof kEntries / sizeof kEntries[0])) {
        AfxSetResourceHandle(instance);
    }
    ~ResourceRegistration() {
        AfxSetResourceHandle(nullptr);
        vp::UnregisterModuleResources(instance);
    }
};

ResourceRegistration g_registration;

}  // namespace

HINSTANCE GetDrawResourceModule() { return g_registration.instance; }
