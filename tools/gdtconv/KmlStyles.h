// The shared styles of a KML file (its Style and StyleMap elements with an
// id), read from the file itself: libkml's style table drops a PolyStyle's
// fill and outline, leaves out styles that only fill, and mixes up a
// StyleMap whose pair holds its own Style; GDAL's KML reader gives none.
#pragma once

#include <map>
#include <optional>
#include <string>

class KmlStyles {
public:
    // Reads the KML at path (a .kmz: its doc.kml, else its first .kml).
    // A file that cannot be read, or is no XML, has no styles.
    explicit KmlStyles(const std::string& path);

    // The OGR style string (PEN, BRUSH) of a styleUrl: "#id", or
    // "name#id" where name is this file (a .kmz: its document). A StyleMap
    // stands for its normal style. Empty when nothing of this file is named.
    std::optional<std::string> Resolve(const std::string& styleUrl) const;
    // The same for a reference as libkml gives it in a feature's style
    // string ("@" and the styleUrl without its first character).
    std::optional<std::string> ResolveLibkml(const std::string& reference) const;

    // What one Style says; a part it does not say is empty.
    struct Style {
        std::optional<std::string> lineColour, polyColour;  // KML's aabbggrr
        std::optional<std::string> lineWidth;               // pixels
        std::optional<bool> fill;
    };
    // A StyleMap's normal pair: a styleUrl or a Style of its own.
    struct Pair {
        std::string styleUrl;
        std::optional<Style> style;
    };

private:
    std::optional<std::string> Resolve(const std::string& styleUrl, int depth) const;

    std::map<std::string, Style> m_styles;
    std::map<std::string, Pair> m_maps;   // a StyleMap's normal pair
    std::string m_fileName;  // the file the styles come from, without folders
};
