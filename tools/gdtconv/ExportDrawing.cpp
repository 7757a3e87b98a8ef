/*
 * Turns the layers and figures in use of g_document into one or more files in a vector format. The
 * drawing is read first, then its layers are chosen, then a plan decides which files and format
 * layers take which figures, and last each planned file is written to a staged path and all are
 * committed together. FeatureWriter makes the same feature for both outputs and hands it to a
 * sink, which is an OGR layer or the KML writer. The plan holds pointers to the chosen layers, and
 * these point into g_document, so neither may change until writing is over.
 */
#include "ExportDrawing.h"

#include "CheckedFiles.h"
#include "ConvertError.h"
#include "ConvertOptions.h"
#include "DrawingFiles.h"
#include "ExactPoints.h"
#include "FigureFields.h"
#include "FigureGeometry.h"
#include "FigureStyle.h"
#include "Formats.h"
#include "GeometryColumn.h"
#include "KmlWriter.h"
#include "PositionText.h"
#include "StagedOutput.h"
#include "StorageDatum.h"
#include "TableName.h"
#include "TextBytes.h"
#include "Warnings.h"

#include "common/Cp932.h"
#include "model/Document.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

// A shapefile's text field holds at most this many bytes.
constexpr int SHAPEFILE_TEXT_WIDTH = 254;
// Of the 32 characters, 24 are decimals and one is the point, which leaves seven for the sign and
// the whole degrees; -180 takes four.
constexpr int SHAPEFILE_REAL_WIDTH = 32;
constexpr int SHAPEFILE_REAL_DECIMALS = 24;

// A layer of the drawing picked for export. The position is the zero-based index in
// g_document.m_layers and counts slots not in use, so file names and messages, which add one, stay
// the same whichever layers are picked.
struct ChosenLayer {
    int position = 0;
    const CDrawLayer* layer = nullptr;
    std::string name;  // UTF-8
};

// One OGR layer to write: which figures go into it.
struct TargetLayer {
    std::string name;
    // wkbUnknown declares a layer that may mix geometries; the shapefile plan alone sets a
    // definite type, with the same value in only.
    OGRwkbGeometryType type = wkbUnknown;
    // Borrowed from the vector made in ExportDrawing, which has to outlive the plan.
    std::vector<const ChosenLayer*> layers;
    // Shapefiles: only the figures whose geometry is of this sort.
    OGRwkbGeometryType only = wkbUnknown;
};

struct TargetFile {
    std::string path;  // final path
    std::vector<TargetLayer> layers;
};

// Converts the drawing's code page 932 texts to UTF-8. The exact conversion is tried first; when
// it refuses, the lossy one is used and a warning names the input and the place, so a bad text
// does not stop the export.
class TextOut {
public:
    TextOut(Warnings& warnings, const std::string& input) : m_warnings(warnings), m_input(input) {}
    std::string operator()(const CString& cp932, const std::string& where) {
        std::string bytes(static_cast<LPCSTR>(cp932), static_cast<size_t>(cp932.GetLength()));
        std::string utf8;
        if (Cp932ToUtf8Exact(bytes, &utf8)) return utf8;
        m_warnings.Add("cp932", m_input + ": " + where + ": a text holds bytes that are not code page 932; "
                                "they are written as U+FFFD");
        return Cp932ToUtf8(bytes);
    }

private:
    Warnings& m_warnings;
    std::string m_input;
};

// Lists the layers in use, in drawing order, with their names in UTF-8. A layer asked for by name
// is compared after conversion, and two layers of that name are both taken. The conversion comes
// before the comparison, so a layer that is then passed over may still cause a warning.
std::vector<ChosenLayer> ChooseLayers(const ConvertOptions& options, TextOut& text) {
    std::vector<ChosenLayer> chosen;
    for (int i = 0; i < g_document.m_layers.GetSize(); ++i) {
        const CDrawLayer& layer = g_document.m_layers[i];
        if (!layer.m_inUse) continue;
        std::string name = text(layer.m_name, "layer " + std::to_string(i + 1));
        if (options.layer && name != *options.layer) continue;
        chosen.push_back(ChosenLayer{i, &layer, name});
    }
    if (options.layer && chosen.empty()) throw ConvertError(options.input + ": no layer named " + *options.layer);
    return chosen;
}

int FiguresInUse(const CDrawLayer& layer) {
    int count = 0;
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) count += layer.m_shapes[i].m_inUse ? 1 : 0;
    return count;
}

// The sort of geometry MakeFigureShape gives the figure (wkbNone: none).
OGRwkbGeometryType GeometrySort(const CDrawShape& shape) {
    if (shape.m_kind == SK_RECT || shape.m_kind == SK_ELLIPSE) return wkbPolygon;
    if (shape.m_kind == SK_TEXT) return wkbPoint;
    int points = 0;
    for (int i = 0; i < shape.m_points.GetSize(); ++i) points += shape.m_points[i].m_inUse ? 1 : 0;
    if (points == 0) return wkbNone;
    if (points == 1) return wkbPoint;
    // An area needs three points to be a polygon: with two in use it is written as a line, and
    // with one it has already been returned as a point. Points not in use are not counted.
    return shape.m_kind == SK_AREA && points >= 3 ? wkbPolygon : wkbLineString;
}

// Unique, non-empty layer names: a drawing may have two layers of one name.
std::string UniqueName(std::string name, std::set<std::string>& taken, int position) {
    // An unnamed layer at position 0 becomes "layer 1". If that name is taken, the loop tries
    // "layer 1 (2)", then "layer 1 (3)", until one is free. The result is added to taken, so one
    // set has to serve all layers of a file.
    if (name.empty()) name = "layer " + std::to_string(position + 1);
    std::string unique = name;
    for (int n = 2; taken.count(unique); ++n) unique = name + " (" + std::to_string(n) + ")";
    taken.insert(unique);
    return unique;
}

// Decides the output files, the layers in each and the figures each layer takes; nothing is
// written here. Formats of one layer get everything in a single layer, or a file for each layer
// with --split. Formats with layers get one for each layer of the drawing. Shapefiles get one for
// each sort of geometry in each layer.
std::vector<TargetFile> PlanTargets(const ConvertOptions& options, const VectorFormat& format,
                                    const std::vector<ChosenLayer>& layers) {
    std::vector<TargetFile> files;
    fs::path out(options.output);
    if (format.plan == PLAN_ONE_LAYER && options.split) {
        // Split files are numbered by the layer's position and not by a running count: with the
        // output "map.geojson", layers at positions 0 and 2 give "map-1.geojson" and
        // "map-3.geojson". Two layers of one name therefore cannot collide.
        for (const ChosenLayer& layer : layers) {
            fs::path path = out.parent_path() /
                            (out.stem().string() + "-" + std::to_string(layer.position + 1) + out.extension().string());
            files.push_back(TargetFile{path.string(), {TargetLayer{layer.name, wkbUnknown, {&layer}}}});
        }
        return files;
    }
    // Split output for formats of one layer has returned above, so a split still asked for here
    // belongs to a format that cannot honour it.
    if (options.split) throw ConvertError("--split is for formats of one layer a file, such as GeoJSON");
    TargetFile file{options.output, {}};
    if (format.plan == PLAN_ONE_LAYER) {
        TargetLayer all{out.stem().string(), wkbUnknown, {}};
        for (const ChosenLayer& layer : layers) all.layers.push_back(&layer);
        file.layers.push_back(all);
    } else if (format.plan == PLAN_LAYERS) {
        std::set<std::string> taken;
        TableNameRule rule = TableNameRuleOf(format.driver);
        for (const ChosenLayer& layer : layers) {
            // A database's tables and GML's elements take plain names only
            // ("../../x" is none); the features keep the layer's own name in
            // their field.
            std::string name = rule != TABLE_NAMES_FREE
                                   ? PlainTableName(layer.name.empty() ? "layer " + std::to_string(layer.position + 1)
                                                                       : layer.name, rule, taken)
                                   : UniqueName(layer.name, taken, layer.position);
            file.layers.push_back(TargetLayer{name, wkbUnknown, {&layer}});
        }
    } else {
        // A shapefile holds one sort of geometry: a file for each sort a
        // layer has, named by the layer's position (its name is in a field).
        const std::pair<OGRwkbGeometryType, const char*> sorts[] = {
            {wkbPoint, "points"}, {wkbLineString, "lines"}, {wkbPolygon, "polygons"}};
        // A layer at position 1 with a text and a three-point area gives "layer2-points" and
        // "layer2-polygons". The files follow the order of sorts, not the order of the figures,
        // and a sort the layer lacks gets no file.
        for (const ChosenLayer& layer : layers) {
            std::set<OGRwkbGeometryType> present;
            for (int i = 0; i < layer.layer->m_shapes.GetSize(); ++i) {
                const CDrawShape& shape = layer.layer->m_shapes[i];
                if (!shape.m_inUse) continue;
                OGRwkbGeometryType sort = GeometrySort(shape);
                // Figures without points go with the lines.
                present.insert(sort == wkbNone ? wkbLineString : sort);
            }
            for (const auto& [sort, word] : sorts) {
                if (!present.count(sort)) continue;
                std::string name = "layer" + std::to_string(layer.position + 1) + "-" + word;
                file.layers.push_back(TargetLayer{name, sort, {&layer}, sort});
            }
        }
        // A path ending in .shp names a single file, so more than one planned layer is refused
        // before anything is staged. When there is one, it takes the file's own name in place of
        // "layer1-points" and the like.
        if (ExtensionOf(options.output) == "shp") {
            if (file.layers.size() > 1)
                throw ConvertError(options.output + ": a shapefile holds one layer of one sort of geometry; this "
                                                    "drawing needs " + std::to_string(file.layers.size()) +
                                   ": name a folder instead");
            if (!file.layers.empty()) file.layers[0].name = out.stem().string();
        }
    }
    files.push_back(file);
    return files;
}

// The fields every feature gets, as a format is asked to make them.
std::vector<std::unique_ptr<OGRFieldDefn>> FieldDefinitions(const VectorFormat& format) {
    std::vector<std::unique_ptr<OGRFieldDefn>> fields;
    for (int field = 0; field < FIELD_COUNT; ++field) {
        const FieldInfo& info = FieldOf(static_cast<FieldId>(field));
        auto definition = std::make_unique<OGRFieldDefn>(info.name, info.type);
        if (format.plan == PLAN_SHAPEFILE && info.type == OFTString) definition->SetWidth(SHAPEFILE_TEXT_WIDTH);
        if (format.plan == PLAN_SHAPEFILE && info.type == OFTReal) {
            // A dBase number has a fixed count of decimals: enough that
            // every double of a box (down to a millionth of a degree) keeps
            // its seventeen significant digits.
            definition->SetWidth(SHAPEFILE_REAL_WIDTH);
            definition->SetPrecision(SHAPEFILE_REAL_DECIMALS);
        }
        fields.push_back(std::move(definition));
    }
    return fields;
}

// What a format gives back as the doubles written: the binary ones every
// position and real field; GDAL's GeoJSON prints coordinates with every
// digit but trims real fields (141.17836279999995 becomes 141.1783628); GML
// writes fifteen digits of both. gdtconv's own KML writes every digit.
struct Exactness {
    bool positions = true;
    bool reals = true;
};

// Tells which values need a second copy as text. GeoJSON is exact in positions but not in reals,
// so box values may be repeated in FIELD_BOX. A driver not named here counts as exact in neither,
// so all points of a path go into FIELD_POINTS as well. A new driver should be added only if it
// gives back the same doubles.
Exactness ExactnessOf(const VectorFormat& format) {
    bool binary = format.driver == "GPKG" || format.driver == "ESRI Shapefile" || format.driver == "FlatGeobuf";
    return Exactness{binary || format.driver == "GeoJSON" || format.driver == "KML", binary || format.driver == "KML"};
}

// Makes the feature of each figure and hands it on: to an OGR layer or to
// the KML writer.
class FeatureWriter {
public:
    using Sink = std::function<OGRErr(OGRFeature&)>;

    // Looks up the index of each field once. The fields must already be in the definition: one
    // that is missing gets index -1, and the setters then skip it without a word.
    FeatureWriter(OGRFeatureDefn* definition, Sink sink, StorageDatum& datum, TextOut& text, const std::string& input,
                  Exactness exactness)
        : m_definition(definition), m_sink(std::move(sink)), m_datum(datum), m_text(text), m_input(input),
          m_exactness(exactness) {
        for (int field = 0; field < FIELD_COUNT; ++field)
            m_index[field] = definition->GetFieldIndex(FieldOf(static_cast<FieldId>(field)).name);
    }

    void Write(const ChosenLayer& chosen, int figure, const CDrawShape& shape) {
        std::string where = "layer " + std::to_string(chosen.position + 1) + ", figure " + std::to_string(figure + 1);
        try {
            // The figure's slot number goes into the error text: the first figure of the first
            // layer is "layer 1, figure 1". A ConvertError that does not begin with "PROJ: "
            // passes through unchanged.
            WriteFeature(chosen, figure, shape, where);
        } catch (const ConvertError& error) {
            std::string message = error.what();
            // The datum's messages do not know the figure.
            if (message.rfind("PROJ: ", 0) == 0) throw ConvertError(m_input + ": " + where + ": " + message);
            throw;
        }
    }

private:
    // Makes one feature and gives it to the sink. Conversion of the geometry comes first, because
    // its vertex count and direction are stored as fields further down.
    void WriteFeature(const ChosenLayer& chosen, int figure, const CDrawShape& shape, const std::string& where) {
        FigureShape geometry = MakeFigureShape(shape, m_datum, m_input + ": " + where);
        OGRFeature feature(m_definition);
        Set(feature, FIELD_LAYER, chosen.name);
        Set(feature, FIELD_LAYER_POS, chosen.position);
        Set(feature, FIELD_LAYER_VIS, chosen.layer->m_visible);
        Set(feature, FIELD_FIG_POS, figure);
        // Differences are gathered for one feature at a time: cleared here, extended by
        // NoteDifferences and by each call of Text, and stored in FIELD_CP932 after the last of
        // them. A new text field has to be converted between these two points, or its differences
        // would be lost or end up with another figure.
        m_differences.clear();
        // The layer's name was converted when the layers were chosen, so its differences are noted
        // directly; calling Text would convert it again for each figure.
        NoteDifferences(FIELD_LAYER, chosen.layer->m_name, chosen.name);
        Set(feature, FIELD_NAME, Text(FIELD_NAME, shape.m_name, where));
        Set(feature, FIELD_UNNAMED, shape.m_name.IsEmpty() ? 1 : 0);
        Set(feature, FIELD_KIND, std::string(KindWord(shape.m_kind)));
        Set(feature, FIELD_RESERVED, shape.m_reserved);
        Set(feature, FIELD_RES_TEXT, Text(FIELD_RES_TEXT, shape.m_reservedText, where));
        SetReal(feature, FIELD_CENTER_LAT, shape.m_centerLat);
        SetReal(feature, FIELD_CENTER_LON, shape.m_centerLon);
        SetReal(feature, FIELD_AUX_LAT, shape.m_auxLat);
        SetReal(feature, FIELD_AUX_LON, shape.m_auxLon);
        const LineFillAttr& attributes = shape.m_lineFill;
        Set(feature, FIELD_LINE_COLOR, ColourText(attributes.lineColor));
        Set(feature, FIELD_FILL_COLOR, ColourText(attributes.fillColor));
        Set(feature, FIELD_LINE_STYLE, attributes.lineStyle);
        Set(feature, FIELD_LINE_WIDTH, attributes.lineWidth);
        Set(feature, FIELD_FILL_PAT, attributes.fillPattern);
        const CTextAttr& text = shape.m_textAttr;
        std::string textUtf8 = Text(FIELD_TEXT, text.m_text, where);
        Set(feature, FIELD_TEXT, textUtf8);
        Set(feature, FIELD_TEXT_RES, Text(FIELD_TEXT_RES, text.m_reservedText, where));
        Set(feature, FIELD_LEADER, text.m_showLeader);
        Set(feature, FIELD_FRAME, text.m_showFrame);
        Set(feature, FIELD_BOX_WIDTH, text.m_boxWidth);
        Set(feature, FIELD_BOX_HEIGHT, text.m_boxHeight);
        Set(feature, FIELD_MARGIN_L, text.m_marginLeft);
        Set(feature, FIELD_MARGIN_T, text.m_marginTop);
        Set(feature, FIELD_MARGIN_R, text.m_marginRight);
        Set(feature, FIELD_MARGIN_B, text.m_marginBottom);
        Set(feature, FIELD_TEXT_FLAG, text.m_reservedFlag);
        const CFontAttr& font = text.m_font;
        std::string faceUtf8 = Text(FIELD_FONT_FACE, font.m_face, where);
        Set(feature, FIELD_FONT_FACE, faceUtf8);
        Set(feature, FIELD_FONT_SIZE, font.m_size);
        Set(feature, FIELD_VERTICAL, font.m_vertical);
        Set(feature, FIELD_OUTLINE, font.m_outline);
        Set(feature, FIELD_BOLD, font.m_bold);
        Set(feature, FIELD_ITALIC, font.m_italic);
        Set(feature, FIELD_UNDERLINE, font.m_underline);
        Set(feature, FIELD_CHAR_SPACE, font.m_charSpacing);
        Set(feature, FIELD_LINE_SPACE, font.m_lineSpacing);
        Set(feature, FIELD_TEXT_COLOR, ColourText(font.m_textColor));
        Set(feature, FIELD_OUTL_COLOR, ColourText(font.m_outlineColor));
        Set(feature, FIELD_VERTICES, geometry.vertices);
        Set(feature, FIELD_CLOCKWISE, geometry.clockwise ? 1 : 0);
        if (!m_differences.empty()) Set(feature, FIELD_CP932, m_differences);
        SetPointFields(feature, shape);
        if (!m_exactness.reals) SetBoxText(feature, shape);
        feature.SetStyleString(FigureStyleString(shape, textUtf8, faceUtf8).c_str());
        // The feature takes ownership of the geometry, hence the release. A figure without
        // geometry is still written, with its fields alone.
        if (geometry.geometry) feature.SetGeometryDirectly(geometry.geometry.release());
        // The sink may fail in two ways: a result other than OGRERR_NONE, which is given the
        // figure's place here, or an exception, which goes up to Write.
        if (m_sink(feature) != OGRERR_NONE)
            throw ConvertError(m_input + ": " + where + ": the format did not take it: " + CPLGetLastErrorMsg());
    }

    static std::string Bytes(const CString& cp932) {
        return std::string(static_cast<LPCSTR>(cp932), static_cast<size_t>(cp932.GetLength()));
    }
    // Adds what the UTF-8 text cannot give back of the original bytes, under the field's name.
    // Entries are joined by semicolons, and a text without differences adds nothing.
    void NoteDifferences(FieldId field, const CString& cp932, const std::string& utf8) {
        std::string entry = Cp932Entry(FieldOf(field).name, Cp932Differences(Bytes(cp932), utf8));
        if (entry.empty()) return;
        if (!m_differences.empty()) m_differences += ';';
        m_differences += entry;
    }
    // Converts a text for a field and notes its differences in the same step, so the two cannot
    // get out of line.
    std::string Text(FieldId field, const CString& cp932, const std::string& where) {
        std::string utf8 = m_text(cp932, where);
        NoteDifferences(field, cp932, utf8);
        return utf8;
    }

    // A box figure's points, which its geometry does not carry; of a path,
    // the points that the datum's way back would not give exactly, or all
    // of them when the format rounds positions.
    void SetPointFields(OGRFeature& feature, const CDrawShape& shape) {
        std::vector<LatLon> points;
        // Points not in use are dropped before numbering. With slots 0 and 2 in use, the field's
        // entries call them 0 and 1, which are also their places in the written path.
        for (int i = 0; i < shape.m_points.GetSize(); ++i)
            if (shape.m_points[i].m_inUse) points.push_back(LatLon{shape.m_points[i].m_lat, shape.m_points[i].m_lon});
        if (points.empty()) return;
        // These kinds store their points in full whatever the format, since the geometry is built
        // from the box. A path in a format with exact positions goes on to the shorter list of
        // corrections.
        if (shape.m_kind == SK_RECT || shape.m_kind == SK_ELLIPSE || shape.m_kind == SK_TEXT || !m_exactness.positions) {
            Set(feature, FIELD_POINTS, PositionsText(points));
            return;
        }
        // An empty result means the way back gives the path as stored, and the field is left
        // unset.
        std::string exact = ExactPointsField(points, m_datum);
        if (!exact.empty()) Set(feature, FIELD_EXACT, exact);
    }

    // The stored box values again as text where fifteen digits would not
    // give them back (text formats round or trim what they print).
    void SetBoxText(OGRFeature& feature, const CDrawShape& shape) {
        std::vector<LatLon> values = {{shape.m_centerLat, shape.m_centerLon}, {shape.m_auxLat, shape.m_auxLon}};
        bool short_ = true;
        for (const LatLon& value : values)
            for (double number : {value.lat, value.lon}) {
                // Each number is printed with fifteen digits and read back. 35.5 survives;
                // 141.17836279999995 prints as 141.1783628 and does not. One such number is enough
                // to store all four values, centre first and aux second.
                char text[32];
                std::snprintf(text, sizeof text, "%.15g", number);
                short_ = short_ && std::strtod(text, nullptr) == number;
            }
        if (!short_) Set(feature, FIELD_BOX, PositionsText(values));
    }

    void Set(OGRFeature& feature, FieldId field, const std::string& value) {
        if (m_index[field] >= 0) feature.SetField(m_index[field], value.c_str());
    }
    void Set(OGRFeature& feature, FieldId field, int value) {
        if (m_index[field] >= 0) feature.SetField(m_index[field], value);
    }
    // Has a name of its own because a double passed to Set would be converted to int without an
    // error and lose its fraction.
    void SetReal(OGRFeature& feature, FieldId field, double value) {
        if (m_index[field] >= 0) feature.SetField(m_index[field], value);
    }

    // Borrowed, like the datum and the text converter; all of them must outlive the writer.
    OGRFeatureDefn* m_definition;
    Sink m_sink;
    StorageDatum& m_datum;
    TextOut& m_text;
    std::string m_input;
    // Place of each field in the definition, by FieldId; -1 when the format has no such field.
    int m_index[FIELD_COUNT];
    Exactness m_exactness;
    std::string m_differences;  // of the feature being made
};

// Returns a GDAL string list that the caller must free with CSLDestroy, or null when the format
// needs no options, which GDAL takes as an empty list.
char** LayerOptions(const VectorFormat& format) {
    char** options = nullptr;
    if (format.driver == "GeoJSON") {
        // RFC 7946: WGS 84 longitude/latitude, anticlockwise outer rings, no
        // "crs" member; every double with all its digits.
        options = CSLSetNameValue(options, "RFC7946", "YES");
        options = CSLSetNameValue(options, "COORDINATE_PRECISION", "17");
        options = CSLSetNameValue(options, "SIGNIFICANT_FIGURES", "17");
    }
    if (format.plan == PLAN_SHAPEFILE) options = CSLSetNameValue(options, "ENCODING", "UTF-8");
    return options;
}

// The figures of one planned layer, in their order, each handed to writer.
void WriteFigures(const TargetLayer& planned, FeatureWriter& writer) {
    for (const ChosenLayer* chosen : planned.layers) {
        for (int i = 0; i < chosen->layer->m_shapes.GetSize(); ++i) {
            const CDrawShape& shape = chosen->layer->m_shapes[i];
            if (!shape.m_inUse) continue;
            if (planned.only != wkbUnknown) {
                OGRwkbGeometryType sort = GeometrySort(shape);
                // Figures without points count as lines here just as in PlanTargets. The two must
                // agree: otherwise such a figure would match no planned layer and be dropped
                // silently.
                if ((sort == wkbNone ? wkbLineString : sort) != planned.only) continue;
            }
            writer.Write(*chosen, i, shape);
        }
    }
}

// Writes one planned file through a GDAL driver. The data goes to stagedPath, while messages name
// target.path, the one the user knows.
void WriteOgrTarget(const TargetFile& target, const std::string& stagedPath, const VectorFormat& format,
                    StorageDatum& datum, TextOut& text, const std::string& input, Warnings& warnings) {
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(format.driver.c_str());
    RequireGeometry(*driver, target.path);
    TakeWriteFailure();
    std::unique_ptr<GDALDataset> dataset(
        driver->Create(CheckedPath(stagedPath).c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) {
        std::string reason = CPLGetLastErrorMsg();
        throw ConvertError(target.path + ": " + format.driver + " cannot make it" +
                           (reason.empty() ? std::string(" (does the format want another extension?)") : ": " + reason));
    }
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    // GDAL would otherwise follow the authority's axis order for WGS 84, latitude first; this
    // keeps x as longitude and y as latitude.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    for (const TargetLayer& planned : target.layers) {
        char** layerOptions = WithGeometryAsText(*driver, LayerOptions(format));
        OGRLayer* layer = dataset->CreateLayer(planned.name.c_str(), &wgs84, planned.type, layerOptions);
        // CreateLayer does not keep the list, so it is freed before the result is looked at and
        // the throw below cannot leak it.
        CSLDestroy(layerOptions);
        if (!layer) throw ConvertError(target.path + ": the layer " + planned.name + " cannot be made: " +
                                       CPLGetLastErrorMsg());
        RequireGeometryField(*layer, target.path);
        for (const auto& field : FieldDefinitions(format)) {
            // A format without attribute fields (DXF, say) still takes the
            // geometry and the style.
            if (layer->CreateField(field.get()) != OGRERR_NONE)
                warnings.Add("field", std::string("the format keeps no field ") + field->GetNameRef() + " (" +
                                          CPLGetLastErrorMsg() + "); the figures go without it");
        }
        // A full disk stops the conversion at the feature that found it.
        auto sink = [layer, &target](OGRFeature& feature) {
            // The write failure is looked at even when CreateFeature reports success, since a
            // driver may buffer or overlook a failed write. It comes before the result is
            // returned, so a full disk is reported as such and not as a refused figure.
            OGRErr result = layer->CreateFeature(&feature);
            if (std::string failure = TakeWriteFailure(); !failure.empty())
                throw ConvertError(target.path + ": cannot be written: " + failure);
            return result;
        };
        // Made after the fields, because its constructor looks up their indices in the layer's
        // definition. A field the format refused is then absent and skipped for each figure.
        FeatureWriter writer(layer->GetLayerDefn(), sink, datum, text, input, ExactnessOf(format));
        WriteFigures(planned, writer);
    }
    // Closing writes what the driver still holds; a failure there is a
    // failure of the whole file.
    CPLErrorReset();
    // Destroying the dataset returns no result, so the error state, cleared just before, is what
    // tells whether closing failed. Without that reset an earlier error, such as a refused field,
    // would be blamed on the closing.
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure) throw ConvertError(target.path + ": " + CPLGetLastErrorMsg());
    // A write the driver did not look at.
    if (std::string failure = TakeWriteFailure(); !failure.empty())
        throw ConvertError(target.path + ": cannot be written: " + failure);
}

// Writes one planned file through KmlWriter, with a folder for each planned layer. There is no OGR
// layer to supply a feature definition, so one is built here with the same fields.
void WriteKmlTarget(const TargetFile& target, const std::string& stagedPath, const VectorFormat& format,
                    StorageDatum& datum, TextOut& text, const std::string& input) {
    // Features hold a reference to their definition and release it; this one
    // is held until the end, then released (which deletes it).
    std::unique_ptr<OGRFeatureDefn, void (*)(OGRFeatureDefn*)> definition(new OGRFeatureDefn("figures"),
                                                                          [](OGRFeatureDefn* d) { d->Release(); });
    definition->Reference();
    // AddFieldDefn copies the field, so the temporary list may go at the end of the loop.
    for (const auto& field : FieldDefinitions(format)) definition->AddFieldDefn(field.get());
    KmlWriter kml(stagedPath, target.path, *definition);
    for (const TargetLayer& planned : target.layers) {
        kml.BeginFolder(planned.name);
        // This sink reports success each time; a failure in Placemark can reach the caller only as
        // an exception.
        FeatureWriter writer(definition.get(), [&kml](OGRFeature& feature) {
            kml.Placemark(feature);
            return OGRERR_NONE;
        }, datum, text, input, ExactnessOf(format));
        WriteFigures(planned, writer);
        kml.EndFolder();
    }
    // Comes after the last folder is closed. An exception on the way skips it, and then the commit
    // in ExportDrawing is not reached either.
    kml.Finish();
}

}  // namespace

// Runs the whole export. The format is settled before the drawing is read, and the checks on
// layers, figures and plan all come before the first file is staged.
void ExportDrawing(const ConvertOptions& options, Warnings& warnings) {
    VectorFormat format = options.format.empty() ? FormatByPath(options.output) : FormatByName(options.format, true);
    StorageDatum datum;
    ReadDrawingFile(options.input);
    TextOut text(warnings, options.input);
    std::vector<ChosenLayer> layers = ChooseLayers(options, text);
    int figures = 0;
    for (const ChosenLayer& layer : layers) figures += FiguresInUse(*layer.layer);
    // Counts the figures of the chosen layers only, so a named layer that is empty is refused even
    // when other layers have figures. It also ensures that the shapefile plan has at least one
    // layer.
    if (figures == 0)
        throw ConvertError(options.input + (options.layer ? ": the layer " + *options.layer + " has no figures"
                                                           : std::string(": the drawing has no figures")));
    std::vector<TargetFile> targets = PlanTargets(options, format, layers);
    StagedOutput staged(options.output);
    for (const TargetFile& target : targets) {
        if (format.driver == "KML")
            WriteKmlTarget(target, staged.Stage(target.path), format, datum, text, options.input);
        else
            WriteOgrTarget(target, staged.Stage(target.path), format, datum, text, options.input, warnings);
    }
    // Reached only when each target has been written and closed without an exception, so a failure
    // in the last of several files also keeps the earlier ones from being committed.
    staged.Commit();
}
