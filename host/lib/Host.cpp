/*
 * Creates the host's windows and frame strips and gathers search hits from the plug-ins.
 * CreateWindows has to run before ShowFrame, because the strips are added to the main window it
 * records. A search calls the search hooks in turn until one answers nonzero, then stores the
 * merged hits.
 */
#include "Host.h"

#include <cstdlib>
#include <cstring>

AlveronHost g_host;

void AlveronHost::CreateWindows() {
    if (m_windows.main && IsWindow(m_windows.main)) return;
    m_windows = CreateHostWindows();
    m_map.View().SetWindow(m_windows.mapView);
    // The main window took the focus before its parts existed; keys are the map view's.
    if (m_windows.mapView) SetFocus(m_windows.mapView);
}

void AlveronHost::ShowFrame() {
    if (FrameShown()) return;
    CreateFrameStrips(&m_windows);
    POINT centre{m_map.View().ViewSize().cx / 2, m_map.View().ViewSize().cy / 2};
    UpdateStatusLine(centre);
}

// ---- search ----

bool AlveronHost::RunSearch(const std::string& text, std::string* error) {
    std::vector<SearchHit> hits;
    std::string problems;
    std::vector<HookRecord> hooks = m_registry.Hooks();
    for (const HookRecord& hook : hooks) {
        if (hook.kind != HPI_HOOK_SEARCH) continue;
        tagSEARCHREQUEST request{};
        request.size = sizeof request;
        request.text = text.c_str();
        LRESULT answer = hook.entry.callback(SEARCH_RUN, 0, reinterpret_cast<LPARAM>(&request));
        std::string why;
        // Collected before the answer is tested, so the hook that ends the loop still adds its
        // hits. Two failures read "a; b".
        if (!SearchRegistry::CollectResults(request, &hits, &why)) problems += (problems.empty() ? "" : "; ") + why;
        if (answer != 0) break;
    }
    m_search.SetResults(std::move(hits));
    if (!problems.empty()) {
        *error = problems;
        return false;
    }
    return true;
}
