/*
 * Hands out ids for search targets and runs a text through the plug-ins' search hooks. Run gives
 * each hook a fresh request and copies its answer out through CollectResults before calling the
 * next one. The gathered hits replace the stored results only after the loop. A refused answer
 * adds its reason to the error text but leaves the other hooks' hits in place, so Run can return
 * false and still have stored results.
 */
#include "Search.h"

// Ids count up from 1 in order of insertion; a null name is stored as an empty one.
UINT SearchRegistry::InsertTarget(UINT parent, int kind, LPCSTR name, int flags) {
    SearchTarget target;
    target.id = m_nextId++;
    target.parent = parent;
    target.kind = kind;
    target.name = name ? name : "";
    target.flags = flags;
    m_targets.push_back(target);
    return target.id;
}

bool SearchRegistry::CollectResults(const tagSEARCHREQUEST& request, std::vector<SearchHit>* hits,
                                    std::string* error) {
    int count = request.resultCount;
    if (count == 0) return true;
    if (count < 0 || count > MAX_RESULTS) {
        *error = "search hook answered an impossible result count " + std::to_string(count);
        return false;
    }
    if (!request.results) {
        *error = "search hook answered " + std::to_string(count) + " results without an array";
        return false;
    }
    // Count and array are both checked by now, so a refused answer has added nothing to hits,
    // which may already hold earlier hooks' results.
    for (int i = 0; i < count; ++i) {
        const tagSEARCHRESULT& result = request.results[i];
        SearchHit hit;
        hit.text = result.text ? result.text : "";
        hit.label = result.label ? result.label : "";
        hit.lat = result.lat;
        hit.lon = result.lon;
        hit.code = result.code;
        hit.targetId = result.targetId;
        hits->push_back(std::move(hit));
    }
    return true;
}

bool SearchRegistry::Run(const std::string& text, std::string* error) {
    std::vector<SearchHit> hits;
    std::string problems;
    // The loop walks a local copy of the hook list, since callbacks run inside it.
    std::vector<HookRecord> hooks = m_plugins.Hooks();
    for (const HookRecord& hook : hooks) {
        if (hook.kind != HPI_HOOK_SEARCH) continue;
        tagSEARCHREQUEST request{};
        request.size = sizeof request;
        request.text = text.c_str();
        LRESULT answer = hook.entry.callback(SEARCH_RUN, 0, reinterpret_cast<LPARAM>(&request));
        std::string why;
        if (!SearchRegistry::CollectResults(request, &hits, &why)) problems += (problems.empty() ? "" : "; ") + why;
        // A nonzero answer ends the search, but only after that hook's own results are taken: if
        // the second of three hooks returns 1, the third is not asked.
        if (answer != 0) break;
    }
    m_results = std::move(hits);
    if (!problems.empty()) {
        *error = problems;
        return false;
    }
    return true;
}
