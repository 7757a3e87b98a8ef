/*
 * Numbers search targets in order of registration, and copies a hook's answers into strings and
 * values of the host's own once the count and the array pass their checks.
 */
#include "Search.h"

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
    // No results is a success even with a null array, so this comes before the pointer check.
    if (count == 0) return true;
    if (count < 0 || count > MAX_RESULTS) {
        *error = "search hook answered an impossible result count " + std::to_string(count);
        return false;
    }
    if (!request.results) {
        *error = "search hook answered " + std::to_string(count) + " results without an array";
        return false;
    }
    // Hits are appended, so those already in the list stay; null strings become empty ones.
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
