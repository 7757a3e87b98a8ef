#include "interact/ReplacedLayers.h"

#include "interact/HitTracker.h"
#include "interact/MenuWnd.h"

void ForgetReplacedLayers() {
    if (g_menuWnd) {
        g_menuWnd->m_layer = nullptr;
    }
    g_hitTracker.ForgetLayers();
}
