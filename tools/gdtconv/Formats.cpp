/*
 * Finds the GDAL driver for a format name or a path's extension, and decides how that driver lays
 * out a drawing's layers. Both public lookups end in FormatOfDriver, which asks the driver's own
 * metadata, so a driver GDAL adds needs no entry here. GDAL's drivers have to be registered before
 * either lookup is called, or no format is found.
 */
#include "Formats.h"

#include "ConvertError.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool HasItem(GDALDriver* driver, const char* item) {
    // GDAL returns null for an item the driver does not set; that counts as no.
    const char* value = driver->GetMetadataItem(item);
    return value && EQUAL(value, "YES");
}

VectorFormat FormatOfDriver(GDALDriver* driver) {
    std::string name = driver->GetDescription();
    // Tested before the metadata, so that a shapefile gets its own plan whatever the driver says
    // of multiple layers.
    if (name == "ESRI Shapefile") return VectorFormat{name, PLAN_SHAPEFILE};
    return VectorFormat{name, HasItem(driver, GDAL_DCAP_MULTIPLE_VECTOR_LAYERS) ? PLAN_LAYERS : PLAN_ONE_LAYER};
}

// KML is read by GDAL's drivers (libkml's first when GDAL has it) and
// written by KmlWriter: "KML" names GDAL's own driver, which stands for both.
GDALDriver* KmlDriver() { return GetGDALDriverManager()->GetDriverByName("KML"); }

// Short aliases are tried first, then every registered driver's name without regard to case. The
// result is null when nothing matches or when this GDAL was built without the driver.
GDALDriver* DriverOfShortName(const std::string& name) {
    std::string lower = Lower(name);
    if (lower == "geojson") return GetGDALDriverManager()->GetDriverByName("GeoJSON");
    if (lower == "kml") return KmlDriver();
    if (lower == "gpkg" || lower == "geopackage") return GetGDALDriverManager()->GetDriverByName("GPKG");
    if (lower == "shapefile" || lower == "shp") return GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDriverManager* manager = GetGDALDriverManager();
    for (int i = 0; i < manager->GetDriverCount(); ++i) {
        GDALDriver* driver = manager->GetDriver(i);
        if (Lower(driver->GetDescription()) == lower) return driver;
    }
    return nullptr;
}

}  // namespace

VectorFormat FormatByName(const std::string& name, bool forWriting) {
    GDALDriver* driver = DriverOfShortName(name);
    if (!driver || !HasItem(driver, GDAL_DCAP_VECTOR)) throw ConvertError("unknown format: " + name);
    // Only drivers with the create capability pass, so one that can merely copy an existing
    // dataset is refused for writing.
    if (forWriting && !HasItem(driver, GDAL_DCAP_CREATE))
        throw ConvertError("the format " + name + " cannot be written");
    return FormatOfDriver(driver);
}

VectorFormat FormatByPath(const std::string& path) {
    std::string extension = ExtensionOf(path);
    // The four common formats are settled before the scan, so the order of GDAL's drivers cannot
    // decide who gets an extension such as "json".
    if (extension == "geojson" || extension == "json") return FormatByName("geojson", true);
    if (extension == "kml") return FormatByName("kml", true);
    if (extension == "gpkg") return FormatByName("gpkg", true);
    if (extension == "shp") return FormatByName("shapefile", true);
    GDALDriverManager* manager = GetGDALDriverManager();
    // An empty extension skips the scan and goes straight to the error. Otherwise the first driver
    // in GDAL's order that can write and lists the extension wins.
    for (int i = 0; !extension.empty() && i < manager->GetDriverCount(); ++i) {
        GDALDriver* driver = manager->GetDriver(i);
        const char* extensions = driver->GetMetadataItem(GDAL_DMD_EXTENSIONS);
        if (!extensions || !HasItem(driver, GDAL_DCAP_VECTOR) || !HasItem(driver, GDAL_DCAP_CREATE)) continue;
        // GDAL gives the extensions as one string separated by spaces, so they are compared word
        // by word; a substring search would let "sh" match "shp".
        std::istringstream words(Lower(extensions));
        std::string word;
        while (words >> word)
            if (word == extension) return FormatOfDriver(driver);
    }
    throw ConvertError(path + ": cannot tell the format from the name; give --format NAME");
}

bool IsDrawingPath(const std::string& path) { return ExtensionOf(path) == "gdt"; }

std::string ExtensionOf(const std::string& path) {
    // Only the last extension counts: "a.b.SHP" gives "shp". A name that is nothing but ".gdt" has
    // no extension by the standard library's rules, so IsDrawingPath says no to it.
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    return Lower(extension);
}
