// The fields of a foreign file that no figure keeps (a figure has a name
// and a text; the fields gdtconv writes hold the rest of it). They are named
// once, in one warning, rather than dropped without a word.
#pragma once

#include "Warnings.h"

#include <ogrsf_frmts.h>

#include <set>
#include <string>
#include <vector>


class FieldsLeftOut {
public:
    // The fields of layer that reader does not read, and that are not the
    // driver's own way of holding what is no attribute (the WKT column CSV
    // takes the geometry from, libkml's placemark settings, GML's ids).
    void BeginLayer(const OGRFeatureDefn& definition, const std::vector<int>& read, const std::string& driver);
    // Notes which of them this feature has a value in.
    void Feature(const OGRFeature& feature);
    // One warning naming every field that held a value, if any did.
    void Report(Warnings& warnings, const std::string& input) const;

private:
    std::vector<int> m_candidates;  // of the current layer
    const OGRFeatureDefn* m_definition = nullptr;
    std::vector<std::string> m_names;  // in the order first seen
    std::set<std::string> m_named;
};
