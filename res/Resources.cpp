#include "res/Resources.h"

#include "res/resource.h"

#include <afxwin.h>

#ifdef _WIN32
// The resources are linked into the module as PE resources; the module's
// own handle finds them.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

struct ResourceRegistration {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
    ResourceRegistration() { AfxSetResourceHandle(instance); }
    ~ResourceRegistration() { AfxSetResourceHandle(nullptr); }
};

ResourceRegistration g_registration;

}  // namespace
#else
namespace {

// Registers the table for as long as the module is loaded, as the linker
// would bind resources into a Windows module.
struct ResourceRegistration {
    HINSTANCE instance;
    ResourceRegistration()
        : instance(vp::RegisterModuleResources("Draw.hpl", DrawResourceTable().data(),
                                                static_cast<int>(DrawResourceTable().size()))) {
        AfxSetResourceHandle(instance);
    }
    ~ResourceRegistration() {
        AfxSetResourceHandle(nullptr);
        vp::UnregisterModuleResources(instance);
    }
};

ResourceRegistration g_registration;

}  // namespace
#endif

HINSTANCE GetDrawResourceModule() { return g_registration.instance; }
