/*
 * Passes the host's 3D view calls on to the drape index; unknown codes return 0.
 */
#include "render/View3dHook.h"

#include "render/DrapeIndex.h"

LRESULT CALLBACK View3dHook(int code, WPARAM wparam, LPARAM lparam) {
    switch (code) {
        case HOOK3D_CREATE:
            BuildDrapeIndex(static_cast<UINT>(wparam));
            return 0;
        case HOOK3D_DESTROY:
            DestroyDrapeIndex();
            return 0;
        case HOOK3D_COLOUR:
            // Here wparam carries a double pointer, not create's UINT; with no active index the
            // view is 0.
            return ColourSample(ActiveDrapeIndex() ? ActiveDrapeIndex()->m_view : 0,
                                reinterpret_cast<const tagSAMPLE3D*>(lparam), reinterpret_cast<double*>(wparam));
        default:
            return 0;
    }
}
