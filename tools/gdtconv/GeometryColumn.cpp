/*
 * Decides from GDAL's own metadata whether an output format can hold the figures' positions. Two
 * of the functions need only the driver: one refuses formats declared non-spatial, the other adds
 * a creation option where the driver lists it. The last inspects a layer that already exists, so
 * it can run only after creation.
 */
#include "GeometryColumn.h"

#include "ConvertError.h"

#include <cpl_minixml.h>

#include <memory>

namespace {

// The layer creation option GEOMETRY of the driver's list offers AS_WKT.
bool OffersGeometryAsWkt(GDALDriver& driver) {
    const char* list = driver.GetMetadataItem(GDAL_DS_LAYER_CREATIONOPTIONLIST);
    if (!list) return false;
    std::unique_ptr<CPLXMLNode, void (*)(CPLXMLNode*)> tree(CPLParseXMLString(list), CPLDestroyXMLNode);
    if (!tree) return false;
    // The leading "=" matches the root element itself instead of searching below it.
    const CPLXMLNode* options = CPLGetXMLNode(tree.get(), "=LayerCreationOptionList");
    for (const CPLXMLNode* option = options ? options->psChild : nullptr; option; option = option->psNext) {
        // Attributes are child nodes too, hence the element test.
        if (option->eType != CXT_Element || !EQUAL(option->pszValue, "Option") ||
            !EQUAL(CPLGetXMLValue(option, "name", ""), "GEOMETRY"))
            continue;
        for (const CPLXMLNode* value = option->psChild; value; value = value->psNext)
            if (value->eType == CXT_Element && EQUAL(value->pszValue, "Value") &&
                EQUAL(CPLGetXMLValue(value, nullptr, ""), "AS_WKT"))
                return true;
    }
    return false;
}

}  // namespace

void RequireGeometry(GDALDriver& driver, const std::string& output) {
    const char* nonSpatial = driver.GetMetadataItem(GDAL_DCAP_NONSPATIAL);
    // A driver that doesn't set this item passes; only an explicit YES is refused.
    if (nonSpatial && EQUAL(nonSpatial, "YES"))
        throw ConvertError(output + ": the format " + driver.GetDescription() +
                           " keeps no geometry; the figures would lose their positions");
}

char** WithGeometryAsText(GDALDriver& driver, char** options) {
    // CSLSetNameValue replaces an existing GEOMETRY entry and may reallocate the list, so callers
    // must go on with the returned pointer, not the one they passed.
    if (OffersGeometryAsWkt(driver)) options = CSLSetNameValue(options, "GEOMETRY", "AS_WKT");
    return options;
}

void RequireGeometryField(OGRLayer& layer, const std::string& output) {
    if (layer.GetLayerDefn()->GetGeomFieldCount() == 0)
        throw ConvertError(output + ": the format keeps no geometry in the layer " + layer.GetName() +
                           "; the figures would lose their positions");
}
