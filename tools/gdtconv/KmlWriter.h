// KML written a placemark at a time, with the look of each feature as a KML
// style. GDAL's two KML writers will not do: its own drops every fill colour
// (a PolyStyle is always <fill>0</fill>), and libkml's builds the document in
// memory and takes time that grows with the square of its size (560 s for
// 5,000 figures). GDAL reads what this writes (LIBKML or KML driver).
//
//   <Document> <Schema> of the fields, then a <Folder> per layer of
//   <Placemark>: <name>, <Style> (a hidden icon for texts, LabelStyle,
//   LineStyle, PolyStyle: the schema's order), <ExtendedData> with every field but the name,
//   and a Point, LineString or Polygon with every digit of its positions.
#pragma once

#include <ogr_feature.h>

#include <cstdio>
#include <string>

class KmlWriter {
public:
    // Throws ConvertError when the file cannot be made.
    KmlWriter(const std::string& path, const std::string& shownPath, const OGRFeatureDefn& schema);
    ~KmlWriter();
    KmlWriter(const KmlWriter&) = delete;
    KmlWriter& operator=(const KmlWriter&) = delete;

    void BeginFolder(const std::string& name);
    void EndFolder();
    // The feature's name from its "name" field, its style from its style
    // string, its other fields as extended data.
    void Placemark(const OGRFeature& feature);
    // Ends the document; throws ConvertError when anything failed to be written.
    void Finish();

private:
    void Write(const std::string& text);
    void WriteStyle(const char* style, bool text);
    void WriteGeometry(const OGRGeometry& geometry);

    std::FILE* m_file = nullptr;
    std::string m_shownPath;
    std::string m_schemaId;
    bool m_failed = false;
};

// Text for XML character data: & < > " escaped, a CR as a character
// reference (XML reads a CR LF written as it is as LF alone), and the
// control characters XML 1.0 cannot carry as U+FFFD.
std::string XmlText(const std::string& utf8);
