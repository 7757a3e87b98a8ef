/*
 * Gathers the names of input fields that held a value but were not read, and turns them into one
 * warning. BeginLayer lists the field indexes to watch in a layer, Feature strikes an index off
 * once a feature has a value in it, and Report joins the names. The watch list is replaced with
 * each layer while the names build up across layers, so BeginLayer comes before a layer's features
 * and Report after the last of them.
 */
#include "FieldsLeftOut.h"

#include <algorithm>
#include <strings.h>

namespace {

// At most this many names in the warning; the rest are counted.
constexpr size_t FIELDS_NAMED = 20;

// Fields a driver makes of what is no attribute of the file's features.
bool IsDriversOwn(const std::string& driver, const char* field) {
    struct Own {
        const char* driver;
        const char* field;
    };
    static const Own OWN[] = {
        {"CSV", "WKT"},  // read as the geometry
        {"GML", "gml_id"},
        {"LIBKML", "tessellate"}, {"LIBKML", "extrude"}, {"LIBKML", "visibility"},
        {"LIBKML", "altitudeMode"}, {"LIBKML", "drawOrder"}, {"LIBKML", "icon"},
    };
    for (const Own& own : OWN)
        if (driver == own.driver && strcasecmp(field, own.field) == 0) return true;
    return false;
}

}  // namespace

void FieldsLeftOut::BeginLayer(const OGRFeatureDefn& definition, const std::vector<int>& read,
                               const std::string& driver) {
    // The definition is borrowed, not copied: it has to stay alive until the last Feature call for
    // this layer.
    m_definition = &definition;
    m_candidates.clear();
    for (int i = 0; i < definition.GetFieldCount(); ++i) {
        if (std::find(read.begin(), read.end(), i) != read.end()) continue;
        if (IsDriversOwn(driver, definition.GetFieldDefn(i)->GetNameRef())) continue;
        m_candidates.push_back(i);
    }
}

void FieldsLeftOut::Feature(const OGRFeature& feature) {
    for (auto it = m_candidates.begin(); it != m_candidates.end();) {
        int field = *it;
        // An empty string counts as no value, so a column that is blank throughout is not
        // reported.
        bool held = feature.IsFieldSetAndNotNull(field) && *feature.GetFieldAsString(field) != '\0';
        if (!held) {
            ++it;
            continue;
        }
        std::string name = m_definition->GetFieldDefn(field)->GetNameRef();
        // The set keeps a name found in two layers from being listed twice.
        if (m_named.insert(name).second) m_names.push_back(name);
        it = m_candidates.erase(it);  // named once is enough
    }
}

void FieldsLeftOut::Report(Warnings& warnings, const std::string& input) const {
    if (m_names.empty()) return;
    std::string list;
    for (size_t i = 0; i < m_names.size() && i < FIELDS_NAMED; ++i) list += (i ? ", " : "") + m_names[i];
    // With 23 names, 20 are listed and " and 3 more" follows.
    if (m_names.size() > FIELDS_NAMED) list += " and " + std::to_string(m_names.size() - FIELDS_NAMED) + " more";
    warnings.Add("fields left out", input + ": a figure keeps a name and a text; these fields are left out: " + list);
}
