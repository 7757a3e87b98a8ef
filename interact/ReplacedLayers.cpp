#include "interact/ReplacedLayers.h"

#include "interact/ContextMenus.h"
#include "interact/HitTracker.h"
#include "shell/PluginState.h"

void ForgetReplacedLayers() {
    if (g_menuWnd) {
        g_menuWnd->m_layer = nullptr;
    }
    g_hitTracker.ForgetLayers();
}
