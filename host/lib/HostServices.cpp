#include "HostServices.h"

HostServices g_host;

void HostServices::CreateWindows() {
    if (m_windows.main && IsWindow(m_windows.main)) return;
    m_windows = CreateHostWindows();
    m_map.View().SetWindow(m_windows.mapView);
    // The main window took the focus before its parts existed; keys are the map view's.
    if (m_windows.mapView) SetFocus(m_windows.mapView);
}
