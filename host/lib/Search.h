// Search: the targets plug-ins register, and the host's search command
// run through the search hooks (hook 7, code 1004) and its results.
#pragma once

#include <PluginIf.h>

#include <string>
#include <vector>

#include "PluginRegistry.h"

struct SearchTarget {
    UINT id = 0;
    UINT parent = 0;
    int kind = 0;
    std::string name;  // code page 932
    int flags = 0;
};

// One answer, copied out of the plug-in's array at once.
struct SearchHit {
    std::string text;   // code page 932
    std::string label;  // code page 932
    double lat = 0;
    double lon = 0;
    DWORD code = 0;
    DWORD targetId = 0;
};

class SearchRegistry {
public:
    // More answers than this from one hook is a broken count, not results.
    static constexpr int MAX_RESULTS = 100000;

    // The search hooks are the registry's.
    explicit SearchRegistry(PluginRegistry& plugins) : m_plugins(plugins) {}

    // Tells the search hooks that the plug-ins are loaded.
    void Announce() { m_plugins.NotifyHooks(HPI_HOOK_SEARCH, SEARCH_REGISTER, 0, 0); }
    // Asks the search hooks for text (code page 932) and keeps the results.
    // False with the reasons when a hook's answer had to be thrown away.
    bool Run(const std::string& text, std::string* error);

    UINT InsertTarget(UINT parent, int kind, LPCSTR name, int flags);
    const std::vector<SearchTarget>& Targets() const { return m_targets; }

    // Copies what a hook wrote into the request; false with a reason when
    // the count or the array cannot be trusted (nothing is taken then).
    static bool CollectResults(const tagSEARCHREQUEST& request, std::vector<SearchHit>* hits,
                               std::string* error);

    void SetResults(std::vector<SearchHit> hits) { m_results = std::move(hits); }
    const std::vector<SearchHit>& Results() const { return m_results; }

private:
    PluginRegistry& m_plugins;
    std::vector<SearchTarget> m_targets;
    std::vector<SearchHit> m_results;
    UINT m_nextId = 1;
};
