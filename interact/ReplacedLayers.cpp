/*
 * Clears the menu context's layer, so a command still waiting finds no figure, then makes the hit
 * tracker forget its layers.
 */
#include "interact/ReplacedLayers.h"

#include "interact/ContextMenus.h"
#include "interact/HitTracker.h"

void ForgetReplacedLayers() {
    if (g_menuWnd) {
        g_menuWnd->m_layer = nullptr;
    }
    g_hitTracker.ForgetLayers();
}
