/*
 * Answers the host's search with the shapes whose name or text contains the wanted string.
 * SearchHook registers the plug-in as a search target, then passes each run request to RunSearch,
 * which walks the visible layers and fills g_results. The request gets a pointer into that shared
 * store, not a copy, so the next run invalidates the previous answers. The target id from
 * registration is written into each record, so registering has to come before a search.
 */
#include "shell/SearchHook.h"

#include "model/Document.h"
#include "model/PluginIds.h"
#include "model/TextCharacters.h"
#include "render/CoordinateMapping.h"

#include <cstring>

namespace {

// The answers of the last search. The host reads the records and the
// strings they point into until its next request, so they stay here.
struct SearchResults {
    CArray<tagSEARCHRESULT> records;
    CArray<CString> texts;
    CArray<CString> labels;

    // RemoveAll empties the arrays, and SetSize(0, ...) then sets their growth step. Pointers
    // handed out for the last search are dead after this.
    void Clear() {
        records.RemoveAll();
        texts.RemoveAll();
        labels.RemoveAll();
        records.SetSize(0, SEARCH_GROWTH);
        texts.SetSize(0, SEARCH_GROWTH);
        labels.SetSize(0, SEARCH_GROWTH);
    }
};

SearchResults g_results;

// Whether text holds sub as whole characters of its own: a byte search alone
// would find "A" in the trail byte of a double-byte character, or a
// character made of the halves of two neighbours.
bool ContainsText(const CString& text, LPCSTR sub) {
    const char* bytes = text.GetString();
    int length = text.GetLength();
    int subLength = static_cast<int>(std::strlen(sub));
    // Steps by whole characters, so a match can begin only where a character begins. An empty sub
    // matches at once, even in empty text.
    for (int at = 0; at + subLength <= length; at += CharacterLengthAt(bytes, at, length)) {
        if (std::memcmp(bytes + at, sub, static_cast<size_t>(subLength)) != 0) {
            continue;
        }
        int end = at;
        // Checks that the match also ends on a character boundary. If sub is just the lead byte of
        // a two-byte character at 0, end goes from 0 to 2, passes 1, and the match is rejected.
        while (end < at + subLength) {
            end += CharacterLengthAt(bytes, end, length);
        }
        if (end == at + subLength) {
            return true;
        }
    }
    return false;
}

// Gives the plain mean of the points, so latitudes 10 and 20 give 15. A shape without points uses
// its stored centre, which also avoids dividing by zero.
void ReferencePosition(const CDrawShape& shape, double* lat, double* lon) {
    int count = shape.m_points.GetSize();
    if (count == 0) {
        *lat = shape.m_centerLat;
        *lon = shape.m_centerLon;
        return;
    }
    double sumLat = 0.0, sumLon = 0.0;
    for (int i = 0; i < count; ++i) {
        sumLat += shape.m_points[i].m_lat;
        sumLon += shape.m_points[i].m_lon;
    }
    *lat = sumLat / count;
    *lon = sumLon / count;
}

LRESULT RunSearch(tagSEARCHREQUEST* request) {
    g_results.Clear();
    LPCSTR text = request->text ? request->text : "";
    int datum = HPI_GetDatum(HPI_GetMap(HPI_GetActiveView()));
    bool anyLayer = false;
    for (int l = 0; l < g_document.m_layers.GetSize(); ++l) {
        const CDrawLayer& layer = g_document.m_layers[l];
        if (!layer.m_inUse || !layer.m_visible) {
            continue;
        }
        anyLayer = true;
        for (int s = 0; s < layer.m_shapes.GetSize(); ++s) {
            const CDrawShape& shape = layer.m_shapes[s];
            if (!shape.m_inUse) {
                continue;
            }
            // The name is tried first, so a shape that matches in both name and text still gives
            // one result.
            const CString* matched = nullptr;
            if (ContainsText(shape.m_name, text)) {
                matched = &shape.m_name;
            } else if (ContainsText(shape.m_textAttr.m_text, text)) {
                matched = &shape.m_textAttr.m_text;
            } else {
                continue;
            }
            // Texts, labels and records each grow by one per match, so one index ties them
            // together. Their pointers wait until after the loops because growing an array can
            // move its elements.
            g_results.texts.Add(*matched);
            g_results.labels.Add(CString(ShapeKindLabel(shape.m_kind)));
            tagSEARCHRESULT record = {};
            double lat, lon;
            ReferencePosition(shape, &lat, &lon);
            StorageToDatum(lat, lon, &record.lat, &record.lon, datum);
            record.zero = 0.0;
            record.code = SEARCH_RESULT_CODE;
            record.targetId = g_searchTargetId;
            g_results.records.Add(record);
        }
    }
    // The strings are in place now; point the records into them.
    for (int i = 0; i < g_results.records.GetSize(); ++i) {
        g_results.records[i].text = g_results.texts[i];
        g_results.records[i].label = g_results.labels[i];
    }
    // No visible layer in use is answered with 0. A search of visible layers that finds nothing
    // returns 1, with a count of 0 and null results.
    if (!anyLayer) {
        request->resultCount = 0;
        return 0;
    }
    request->resultCount = g_results.records.GetSize();
    request->results = g_results.records.GetSize() > 0 ? g_results.records.GetData() : nullptr;
    return 1;
}

}  // namespace

LRESULT CALLBACK SearchHook(int code, WPARAM /*wparam*/, LPARAM lparam) {
    switch (code) {
        case SEARCH_REGISTER:
            g_searchTargetId = 0;
            g_searchTargetId = HPI_InsertSearchTarget(0, 2, "Velmora", 0);
            return 0;
        case SEARCH_RUN:
            if (!lparam) {
                return 0;
            }
            return RunSearch(reinterpret_cast<tagSEARCHREQUEST*>(lparam));
        default:
            return 0;
    }
}
