#include "ImportDrawing.h"

#include "ConvertError.h"
#include "ConvertOptions.h"
#include "DrawingFiles.h"
#include "ExactPoints.h"
#include "FigureFields.h"
#include "FigureGeometry.h"
#include "FigureStyle.h"
#include "FieldsLeftOut.h"
#include "Formats.h"
#include "InputLimits.h"
#include "KmlStyles.h"
#include "PositionText.h"
#include "StorageDatum.h"
#include "TextBytes.h"
#include "Warnings.h"

#include "common/Cp932.h"
#include "model/Document.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

// Positions that agree within this many degrees are the same position: a
// figure's stored values are kept when its geometry still lies there.
constexpr double SAME_POSITION_DEGREES = 1e-9;
// A latitude this far past a pole is the pole, rounded by another program.
constexpr double POLE_ROUNDING_DEGREES = 1e-9;
// Layers and figures with no stored position come after those with one, in
// the order they were read.
constexpr long long UNPLACED = 1LL << 40;

std::string Where(OGRLayer& layer, const OGRFeature& feature) {
    return std::string("layer ") + layer.GetName() + ", feature " + std::to_string(feature.GetFID());
}

// The fields of one OGR layer that this program wrote.
class FieldReader {
public:
    explicit FieldReader(OGRFeatureDefn* definition) {
        for (int field = 0; field < FIELD_COUNT; ++field) {
            m_index[field] = definition->GetFieldIndex(FieldOf(static_cast<FieldId>(field)).name);
            OGRFieldType type = m_index[field] >= 0 ? definition->GetFieldDefn(m_index[field])->GetType() : OFTString;
            m_whole[field] = type == OFTInteger || type == OFTInteger64;
        }
    }
    int Index(FieldId field) const { return m_index[field]; }
    bool Has(const OGRFeature& feature, FieldId field) const {
        return m_index[field] >= 0 && feature.IsFieldSetAndNotNull(m_index[field]);
    }
    std::optional<std::string> Text(const OGRFeature& feature, FieldId field) const {
        if (!Has(feature, field)) return std::nullopt;
        return std::string(feature.GetFieldAsString(m_index[field]));
    }
    std::optional<int> Int(const OGRFeature& feature, FieldId field) const {
        if (!Has(feature, field)) return std::nullopt;
        if (m_whole[field]) {
            GIntBig value = feature.GetFieldAsInteger64(m_index[field]);
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            return static_cast<int>(value);
        }
        // A text field (another program's KML, say) must hold a whole number to count.
        const char* text = feature.GetFieldAsString(m_index[field]);
        char* end = nullptr;
        long long value = std::strtoll(text, &end, 10);
        if (end == text || *end != '\0' || value < INT_MIN || value > INT_MAX) {
            double real = feature.GetFieldAsDouble(m_index[field]);
            if (!std::isfinite(real) || real != std::floor(real) || real < INT_MIN || real > INT_MAX) return std::nullopt;
            return static_cast<int>(real);
        }
        return static_cast<int>(value);
    }
    std::optional<double> Real(const OGRFeature& feature, FieldId field) const {
        if (!Has(feature, field)) return std::nullopt;
        double value = feature.GetFieldAsDouble(m_index[field]);
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    }

private:
    int m_index[FIELD_COUNT];
    bool m_whole[FIELD_COUNT];  // an integer field: no text to parse
};

struct ImportedFigure {
    CDrawShape shape;
    long long order = 0;  // the stored position in the layer, or UNPLACED + reading order
};

struct ImportedLayer {
    std::string name;         // UTF-8
    std::string differences;  // of its name's code page 932 codes (TextBytes.h)
    int visible = 1;
    std::vector<ImportedFigure> figures;
};

class FigureMaker {
public:
    FigureMaker(StorageDatum& datum, Warnings& warnings, const std::string& input)
        : m_datum(datum), m_warnings(warnings), m_input(input) {}

    // XML keeps a line end as LF alone; the plug-in's texts end lines with
    // CR LF, as its edit boxes write them.
    void SetLineEndsLost(bool lost) { m_lineEndsLost = lost; }
    // The shared styles that KML features name.
    void SetKmlStyles(const KmlStyles* styles) { m_kmlStyles = styles; }

    // differences: the codes the text had that UTF-8 does not give back
    // (TextBytes.h), put back while the text still reads the same.
    CString Text(const std::string& utf8, const std::string& where, const std::string& differences = "") {
        std::string cp932;
        std::string text = m_lineEndsLost ? WithCrLf(utf8) : utf8;
        if (Utf8ToCp932Replacing(text, &cp932) > 0)
            m_warnings.Add("cp932", m_input + ": " + where + ": characters that code page 932 does not have "
                                                            "became \"?\"");
        else if (!differences.empty())
            RestoreCp932(differences, &cp932);
        return CString(cp932.data(), static_cast<int>(cp932.size()));
    }

    // The figure of one part of a feature (part null: the feature has no
    // geometry); false when none can be made of it.
    bool Make(const GeometryPart* part, const OGRFeature& feature, const FieldReader& fields, const std::string& where,
              CDrawShape* shape) {
        *shape = CDrawShape();
        const int storedKind = KindOfWord(fields.Text(feature, FIELD_KIND).value_or(""));
        int kind = storedKind;
        if (!part) {
            if (kind != SK_LINE && kind != SK_AREA && kind != SK_TEXTLINE) {
                m_warnings.Add("no geometry", m_input + ": " + where + ": no geometry; left out");
                return false;
            }
        } else if (!KindFits(kind, part->type)) {
            if (kind != 0)
                m_warnings.Add("kind", m_input + ": " + where + ": a " + KindWord(kind) +
                                           " cannot have this geometry; taken as what the geometry is");
            kind = part->type == PART_POINT ? SK_TEXT : part->type == PART_LINE ? SK_LINE : SK_AREA;
        }
        shape->m_kind = kind;
        ApplyFields(feature, fields, where, shape);
        if (part) PlaceGeometry(*part, feature, fields, storedKind, m_input + ": " + where, shape);
        if (shape->m_kind == SK_RECT || shape->m_kind == SK_ELLIPSE || shape->m_kind == SK_TEXT)
            PlaceBoxPoints(feature, fields, where, shape);
        else if (part && shape->m_kind == storedKind)
            KeepStoredPoints(feature, fields, shape);
        if (shape->m_kind == SK_RECT || shape->m_kind == SK_ELLIPSE || shape->m_kind == SK_TEXT)
            shape->ComputeBoxBounds();
        return true;
    }

private:
    static std::string WithCrLf(const std::string& text) {
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
            out += text[i];
        }
        return out;
    }

    static bool KindFits(int kind, PartType type) {
        switch (type) {
            case PART_POINT: return kind == SK_TEXT || kind == SK_LINE || kind == SK_AREA || kind == SK_TEXTLINE;
            case PART_LINE: return kind == SK_LINE || kind == SK_AREA || kind == SK_TEXTLINE;
            case PART_RING: return kind == SK_RECT || kind == SK_ELLIPSE || kind == SK_AREA;
        }
        return false;
    }

    void ApplyFields(const OGRFeature& feature, const FieldReader& fields, const std::string& where,
                     CDrawShape* shape) {
        const std::string differences = fields.Text(feature, FIELD_CP932).value_or("");
        // A feature of ours has every text; a shapefile keeps an empty one as no value.
        const bool ours = fields.Has(feature, FIELD_KIND);
        auto text = [&](FieldId field, CString* to) {
            if (auto value = fields.Text(feature, field))
                *to = Text(*value, where, Cp932EntryOf(differences, FieldOf(field).name));
            else if (ours && fields.Index(field) >= 0)
                to->Empty();
        };
        auto number = [&](FieldId field, int* to) {
            if (auto value = fields.Int(feature, field)) *to = *value;
        };
        auto colour = [&](FieldId field, COLORREF* to) {
            auto value = fields.Text(feature, field);
            if (!value) return;
            unsigned parsed = 0;
            if (ParseColourText(*value, &parsed))
                *to = parsed;
            else
                m_warnings.Add("colour", m_input + ": " + where + ": " + FieldOf(field).name + " \"" + *value +
                                             "\" is no #RRGGBB colour; left at its default");
        };
        text(FIELD_NAME, &shape->m_name);
        number(FIELD_RESERVED, &shape->m_reserved);
        text(FIELD_RES_TEXT, &shape->m_reservedText);
        for (auto [field, to] : {std::pair{FIELD_CENTER_LAT, &shape->m_centerLat}, {FIELD_CENTER_LON, &shape->m_centerLon},
                                 {FIELD_AUX_LAT, &shape->m_auxLat}, {FIELD_AUX_LON, &shape->m_auxLon}})
            if (auto value = fields.Real(feature, field)) *to = *value;
        KeepBoxText(feature, fields, shape);
        LineFillAttr& attributes = shape->m_lineFill;
        bool ownLook = fields.Has(feature, FIELD_LINE_COLOR) || fields.Has(feature, FIELD_FILL_COLOR) ||
                       fields.Has(feature, FIELD_FILL_PAT);
        if (!ownLook && feature.GetStyleString()) ApplyForeignStyle(ForeignStyle(feature, where), &attributes);
        colour(FIELD_LINE_COLOR, &attributes.lineColor);
        colour(FIELD_FILL_COLOR, &attributes.fillColor);
        number(FIELD_LINE_STYLE, &attributes.lineStyle);
        number(FIELD_LINE_WIDTH, &attributes.lineWidth);
        number(FIELD_FILL_PAT, &attributes.fillPattern);
        CTextAttr& block = shape->m_textAttr;
        if (ours || fields.Has(feature, FIELD_TEXT))
            text(FIELD_TEXT, &block.m_text);
        else if (shape->m_kind == SK_TEXT || shape->m_kind == SK_TEXTLINE)
            text(FIELD_NAME, &block.m_text);  // a labelled point from elsewhere
        // KML names a placemark by its label when it has no name of its own.
        if (fields.Int(feature, FIELD_UNNAMED).value_or(0) == 1 && fields.Text(feature, FIELD_NAME) == fields.Text(feature, FIELD_TEXT))
            shape->m_name.Empty();
        text(FIELD_TEXT_RES, &block.m_reservedText);
        number(FIELD_LEADER, &block.m_showLeader);
        number(FIELD_FRAME, &block.m_showFrame);
        number(FIELD_BOX_WIDTH, &block.m_boxWidth);
        number(FIELD_BOX_HEIGHT, &block.m_boxHeight);
        number(FIELD_MARGIN_L, &block.m_marginLeft);
        number(FIELD_MARGIN_T, &block.m_marginTop);
        number(FIELD_MARGIN_R, &block.m_marginRight);
        number(FIELD_MARGIN_B, &block.m_marginBottom);
        number(FIELD_TEXT_FLAG, &block.m_reservedFlag);
        CFontAttr& font = block.m_font;
        if (auto vertical = fields.Int(feature, FIELD_VERTICAL)) font.Reset(*vertical);
        text(FIELD_FONT_FACE, &font.m_face);
        number(FIELD_FONT_SIZE, &font.m_size);
        number(FIELD_OUTLINE, &font.m_outline);
        number(FIELD_BOLD, &font.m_bold);
        number(FIELD_ITALIC, &font.m_italic);
        number(FIELD_UNDERLINE, &font.m_underline);
        number(FIELD_CHAR_SPACE, &font.m_charSpacing);
        number(FIELD_LINE_SPACE, &font.m_lineSpacing);
        colour(FIELD_TEXT_COLOR, &font.m_textColor);
        colour(FIELD_OUTL_COLOR, &font.m_outlineColor);
    }

    // libkml gives a feature with a shared style "@" and its styleUrl
    // (without the first character), and a feature's own style as it is.
    std::string ForeignStyle(const OGRFeature& feature, const std::string& where) {
        std::string style = feature.GetStyleString();
        if (!m_kmlStyles || style.empty() || style[0] != '@') return style;
        if (auto resolved = m_kmlStyles->ResolveLibkml(style.substr(1))) return *resolved;
        m_warnings.Add("style", m_input + ": " + where + ": its shared style is not in the file; it keeps the default look");
        return "";
    }

    static bool SamePosition(const LatLon& a, const LatLon& b) {
        return std::fabs(a.lat - b.lat) <= SAME_POSITION_DEGREES && std::fabs(a.lon - b.lon) <= SAME_POSITION_DEGREES;
    }

    // The stored box of a rectangle or ellipse still describes the ring.
    bool BoxAgrees(const GeometryPart& part, const CDrawShape& shape) {
        std::vector<LatLon> expected = BoxFigureRing(shape);
        if (expected.size() != part.positions.size()) return false;
        std::vector<LatLon> ring = part.positions;
        // Some formats turn outer rings clockwise (shapefiles).
        if (part.clockwise) std::reverse(ring.begin(), ring.end());
        for (size_t i = 0; i < ring.size(); ++i)
            if (!SamePosition(ring[i], m_datum.ToWgs84(expected[i]))) return false;
        return true;
    }

    void PlaceGeometry(const GeometryPart& part, const OGRFeature& feature, const FieldReader& fields, int storedKind,
                       const std::string& where, CDrawShape* shape) {
        bool stored = fields.Real(feature, FIELD_CENTER_LAT) && fields.Real(feature, FIELD_CENTER_LON) &&
                      fields.Real(feature, FIELD_AUX_LAT) && fields.Real(feature, FIELD_AUX_LON);
        if (shape->m_kind == SK_RECT || shape->m_kind == SK_ELLIPSE) {
            // A ring is made of the stored box only when it is on the globe.
            if (stored) CheckBoxOnGlobe(*shape, where);
            if (stored && BoxAgrees(part, *shape)) return;
            // Reshaped since it was written (or never a box): an area.
            shape->m_kind = SK_AREA;
        }
        if (shape->m_kind == SK_TEXT) {
            LatLon box = m_datum.FromWgs84(part.positions[0]);
            if (stored && SamePosition(part.positions[0], m_datum.ToWgs84(LatLon{shape->m_auxLat, shape->m_auxLon})))
                return;
            // Moved: the anchor keeps its offset from the box.
            double dLat = stored ? shape->m_centerLat - shape->m_auxLat : 0.0;
            double dLon = stored ? shape->m_centerLon - shape->m_auxLon : 0.0;
            shape->m_auxLat = box.lat;
            shape->m_auxLon = box.lon;
            shape->m_centerLat = box.lat + dLat;
            shape->m_centerLon = box.lon + dLon;
            return;
        }
        std::vector<LatLon> positions = part.positions;
        // The ring of an area keeps its points' count and winding in fields;
        // a reshaped box has none that apply.
        bool ownArea = storedKind == SK_AREA;
        if (part.type == PART_RING && !ownArea) {
            if (positions.size() >= 2 && positions.front().lat == positions.back().lat &&
                positions.front().lon == positions.back().lon)
                positions.pop_back();
        } else if (part.type == PART_RING) {
            if (auto clockwise = fields.Int(feature, FIELD_CLOCKWISE); clockwise && (*clockwise != 0) != part.clockwise)
                std::reverse(positions.begin(), positions.end());
            auto vertices = fields.Int(feature, FIELD_VERTICES);
            bool closed = positions.size() >= 2 && positions.front().lat == positions.back().lat &&
                          positions.front().lon == positions.back().lon;
            if (closed && (!vertices || static_cast<size_t>(*vertices) + 1 == positions.size())) positions.pop_back();
        }
        std::vector<LatLon> points(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) points[i] = m_datum.FromWgs84(positions[i]);
        if (ownArea || storedKind == SK_LINE || storedKind == SK_TEXTLINE) KeepExactPoints(fields.Text(feature, FIELD_EXACT).value_or(""), positions, m_datum, &points);
        shape->m_points.SetSize(0, SHAPE_POINT_GROWTH);
        for (const LatLon& position : points) {
            CShapePoint point(position.lat, position.lon);
            point.m_index = shape->m_points.GetSize();
            shape->m_points.Add(point);
            shape->GrowBounds(position.lat, position.lon);
        }
    }

    // Every digit of the box values, where the real fields still say the same.
    void KeepBoxText(const OGRFeature& feature, const FieldReader& fields, CDrawShape* shape) {
        std::vector<LatLon> values;
        auto text = fields.Text(feature, FIELD_BOX);
        if (!text || !ParsePositions(*text, &values) || values.size() != 2) return;
        LatLon center{shape->m_centerLat, shape->m_centerLon}, aux{shape->m_auxLat, shape->m_auxLon};
        if (!SamePosition(center, values[0]) || !SamePosition(aux, values[1])) return;
        shape->m_centerLat = values[0].lat;
        shape->m_centerLon = values[0].lon;
        shape->m_auxLat = values[1].lat;
        shape->m_auxLon = values[1].lon;
    }

    // A path's stored points from a format that rounds positions, while the
    // geometry still lies on them.
    void KeepStoredPoints(const OGRFeature& feature, const FieldReader& fields, CDrawShape* shape) {
        std::vector<LatLon> points;
        auto text = fields.Text(feature, FIELD_POINTS);
        if (!text || !ParsePositions(*text, &points) || points.size() != static_cast<size_t>(shape->m_points.GetSize()))
            return;
        for (int i = 0; i < shape->m_points.GetSize(); ++i) {
            const CShapePoint& point = shape->m_points[i];
            LatLon here = m_datum.ToWgs84(LatLon{point.m_lat, point.m_lon});
            LatLon there = m_datum.ToWgs84(points[static_cast<size_t>(i)]);
            if (!SamePosition(here, there)) return;
        }
        for (int i = 0; i < shape->m_points.GetSize(); ++i) {
            shape->m_points[i].m_lat = points[static_cast<size_t>(i)].lat;
            shape->m_points[i].m_lon = points[static_cast<size_t>(i)].lon;
        }
        shape->ComputePointBounds();
    }

    // The points a box figure held; its geometry is made from the box.
    void PlaceBoxPoints(const OGRFeature& feature, const FieldReader& fields, const std::string& where,
                        CDrawShape* shape) {
        auto text = fields.Text(feature, FIELD_POINTS);
        if (!text) return;
        std::vector<LatLon> points;
        if (!ParsePositions(*text, &points)) {
            m_warnings.Add("box points", m_input + ": " + where + ": " + FieldOf(FIELD_POINTS).name +
                                             " is no list of positions; left out");
            return;
        }
        shape->m_points.SetSize(0, SHAPE_POINT_GROWTH);
        for (const LatLon& position : points) {
            CShapePoint point(position.lat, position.lon);
            point.m_index = shape->m_points.GetSize();
            shape->m_points.Add(point);
        }
    }

    StorageDatum& m_datum;
    Warnings& m_warnings;
    std::string m_input;
    bool m_lineEndsLost = false;
    const KmlStyles* m_kmlStyles = nullptr;
};

// Latitudes a rounding past a pole are clamped to it. Each part's
// longitudes are made continuous (each within 180 degrees of the one
// before, so that a line across the antimeridian does not go round the
// world), starting on the globe.
void OntoGlobe(std::vector<GeometryPart>& parts) {
    for (GeometryPart& part : parts) {
        double previous = 0.0;
        // A ring closes on its first position, even one that goes round a pole.
        bool closed = part.type == PART_RING && part.positions.size() >= 2 &&
                      part.positions.front().lat == part.positions.back().lat &&
                      part.positions.front().lon == part.positions.back().lon;
        for (size_t i = 0; i < part.positions.size(); ++i) {
            LatLon& position = part.positions[i];
            if (std::fabs(position.lat) > 90.0 && std::fabs(position.lat) <= 90.0 + POLE_ROUNDING_DEGREES)
                position.lat = std::copysign(90.0, position.lat);
            if (!std::isfinite(position.lon) || std::fabs(position.lon) > LONGITUDE_REACH) continue;
            if (i == 0) {
                if (std::fabs(position.lon) > 180.0 + POLE_ROUNDING_DEGREES) position.lon = OnGlobe(position.lon);
            } else if (std::fabs(position.lon - previous) > 180.0) {
                position.lon = previous + std::remainder(position.lon - previous, 360.0);
            }
            previous = position.lon;
        }
        if (closed) part.positions.back() = part.positions.front();
    }
}

void CheckPositions(const std::vector<GeometryPart>& parts, const std::string& where) {
    for (const GeometryPart& part : parts)
        for (const LatLon& position : part.positions)
            if (!IsGeographic(position)) {
                char text[128];
                std::snprintf(text, sizeof text, "position (%.17g, %.17g) is not a WGS 84 latitude and longitude",
                              position.lat, position.lon);
                throw ConvertError(where + ": " + text);
            }
}

// WGS 84 longitude/latitude, the order the parts are read in.
std::unique_ptr<OGRCoordinateTransformation> ToWgs84(OGRLayer& layer) {
    const OGRSpatialReference* source = layer.GetSpatialRef();
    if (!source) return nullptr;  // GeoJSON and others without a system: WGS 84
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference from(*source);
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // CRS84 and EPSG:4326 differ only in their axes, which are set alike here.
    const char* const sameSystem[] = {"CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
    if (from.IsSame(&wgs84, sameSystem)) return nullptr;
    return std::unique_ptr<OGRCoordinateTransformation>(OGRCreateCoordinateTransformation(&from, &wgs84));
}

// Formats kept in XML, which reads every line end as LF alone.
bool IsXmlDriver(const std::string& driver) {
    for (const char* xml : {"KML", "LIBKML", "GML", "GPX", "GeoRSS", "JML", "MapML"})
        if (driver == xml) return true;
    return false;
}

// The figures of one feature: one for each part of its geometry, or one
// without points.
void MakeFigures(FigureMaker& maker, const std::vector<GeometryPart>& parts, const OGRFeature& feature,
                 const FieldReader& fields, const std::string& where, long long order, ImportedLayer& into) {
    ImportedFigure figure;
    if (parts.empty()) {
        if (maker.Make(nullptr, feature, fields, where, &figure.shape)) {
            figure.order = order;
            into.figures.push_back(std::move(figure));
        }
        return;
    }
    for (const GeometryPart& part : parts) {
        if (!maker.Make(&part, feature, fields, where, &figure.shape)) continue;
        figure.order = order;
        into.figures.push_back(std::move(figure));
    }
}

}  // namespace

void ImportDrawing(const ConvertOptions& options, Warnings& warnings) {
    StorageDatum datum;
    std::vector<const char*> allowed;
    std::string driverName;
    if (!options.format.empty()) {
        driverName = FormatByName(options.format, false).driver;
        allowed = {driverName.c_str(), nullptr};
        // As a file opened without a format: GDAL's own KML reader gives no styles.
        if (driverName == "KML") allowed = {"LIBKML", "KML", nullptr};
    }
    CheckKmlDocumentSize(options.input);
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(options.input.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                           allowed.empty() ? nullptr : allowed.data()));
    if (!dataset) {
        std::string reason = CPLGetLastErrorMsg();
        throw ConvertError(options.input + ": not a vector file that GDAL reads" + (reason.empty() ? "" : ": " + reason));
    }
    std::map<std::pair<long long, std::string>, ImportedLayer> layers;
    FigureMaker maker(datum, warnings, options.input);
    std::string driver = dataset->GetDriver() ? dataset->GetDriver()->GetDescription() : "";
    maker.SetLineEndsLost(IsXmlDriver(driver));
    std::optional<KmlStyles> kmlStyles;
    if (driver == "LIBKML") maker.SetKmlStyles(&kmlStyles.emplace(options.input));
    long long read = 0;
    int features = 0;
    bool named = false;
    FieldsLeftOut leftOut;
    for (int l = 0; l < dataset->GetLayerCount(); ++l) {
        OGRLayer& layer = *dataset->GetLayer(l);
        // --layer names an OGR layer, or the drawing layer that features of
        // one file (GeoJSON) name in their layer field.
        bool wholeLayer = !options.layer || *options.layer == layer.GetName();
        named = named || wholeLayer;
        std::unique_ptr<OGRCoordinateTransformation> transform = ToWgs84(layer);
        FieldReader fields(layer.GetLayerDefn());
        if (!wholeLayer && fields.Index(FIELD_LAYER) < 0) continue;
        std::vector<int> fieldsRead;
        for (int field = 0; field < FIELD_COUNT; ++field)
            if (fields.Index(static_cast<FieldId>(field)) >= 0) fieldsRead.push_back(fields.Index(static_cast<FieldId>(field)));
        leftOut.BeginLayer(*layer.GetLayerDefn(), fieldsRead, driver);
        layer.ResetReading();
        while (std::unique_ptr<OGRFeature> feature{layer.GetNextFeature()}) {
            // GML and dBase leave an empty text out: a feature this program
            // wrote (it has its layer's position) without a layer name had an
            // empty one.
            std::string layerName = fields.Text(*feature, FIELD_LAYER)
                                        .value_or(fields.Has(*feature, FIELD_LAYER_POS) ? "" : layer.GetName());
            if (!wholeLayer && layerName != *options.layer) continue;
            named = true;
            ++features;
            leftOut.Feature(*feature);
            std::string figureWhere = Where(layer, *feature);
            std::string where = options.input + ": " + figureWhere;
            long long layerKey = fields.Int(*feature, FIELD_LAYER_POS).value_or(0) + (fields.Has(*feature, FIELD_LAYER_POS) ? 0 : UNPLACED + l);
            ImportedLayer& into = layers[{layerKey, layerName}];
            if (into.name.empty() && into.figures.empty())
                into.differences = Cp932EntryOf(fields.Text(*feature, FIELD_CP932).value_or(""), FieldOf(FIELD_LAYER).name);
            into.name = layerName;
            if (auto visible = fields.Int(*feature, FIELD_LAYER_VIS)) into.visible = *visible ? 1 : 0;
            long long order = fields.Has(*feature, FIELD_FIG_POS) ? *fields.Int(*feature, FIELD_FIG_POS) : UNPLACED + read;
            ++read;
            std::vector<GeometryPart> parts;
            if (OGRGeometry* geometry = feature->GetGeometryRef()) {
                if (transform && geometry->transform(transform.get()) != OGRERR_NONE)
                    throw ConvertError(where + ": cannot be transformed to WGS 84");
                int holes = 0;
                parts = SplitGeometry(*geometry, &holes);
                if (holes > 0) warnings.Add("holes", where + ": holes in a polygon are left out (a figure has none)");
            }
            OntoGlobe(parts);
            CheckPositions(parts, where);
            try {
                MakeFigures(maker, parts, *feature, fields, figureWhere, order, into);
            } catch (const ConvertError& error) {
                std::string message = error.what();
                if (message.rfind("PROJ: ", 0) == 0) throw ConvertError(where + ": " + message);
                throw;
            }
        }
    }
    if (options.layer && !named) throw ConvertError(options.input + ": no layer named " + *options.layer);
    if (features == 0)
        throw ConvertError(options.input + (options.layer ? ": the layer " + *options.layer + " has no features"
                                                           : std::string(": no features to convert")));
    leftOut.Report(warnings, options.input);
    g_document.ClearDocument();
    for (auto& [key, imported] : layers) {
        if (imported.figures.empty()) continue;
        std::stable_sort(imported.figures.begin(), imported.figures.end(),
                         [](const ImportedFigure& a, const ImportedFigure& b) { return a.order < b.order; });
        CDrawLayer layer;
        layer.m_name = maker.Text(imported.name, "layer " + imported.name, imported.differences);
        layer.m_visible = imported.visible;
        layer.m_shapes.Preallocate(static_cast<int>(imported.figures.size()));
        for (ImportedFigure& figure : imported.figures) {
            figure.shape.m_index = layer.m_shapes.GetSize();
            layer.m_shapes.Add(std::move(figure.shape));
        }
        g_document.m_layers.Add(std::move(layer));
    }
    if (g_document.m_layers.GetSize() == 0) throw ConvertError(options.input + ": no feature could be made a figure");
    g_document.m_current = 0;
    WriteDrawingFile(options.output);
}
