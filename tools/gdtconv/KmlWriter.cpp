/*
 * Writes a KML document to a file piece by piece, so that no more than a placemark's own text has
 * to be in memory. The constructor opens the file and writes the head and the schema; the caller
 * then adds folders and placemarks in document order, and Finish writes the closing tags. Write
 * merely notes a failure in m_failed, and Finish turns it into an exception, so the output is
 * known to be complete only once Finish has returned. Without Finish the destructor closes an
 * unfinished document and reports nothing.
 */
#include "KmlWriter.h"

#include "ConvertError.h"
#include "FigureStyle.h"

#include <ogr_geometry.h>

#include <cmath>
#include <memory>

namespace {

// KML colours are aabbggrr.
std::string KmlColour(const StyleColour& colour) {
    char text[16];
    // The masks hold each channel to two digits; opaque red becomes ff0000ff.
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", colour.alpha & 0xFF, colour.blue & 0xFF, colour.green & 0xFF,
                  colour.red & 0xFF);
    return text;
}

std::string Number(double value) {
    char text[32];
    // Seventeen significant digits are enough to read the same double back: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

const char* KmlType(OGRFieldType type) {
    switch (type) {
        case OFTInteger: return "int";
        case OFTReal: return "double";
        // Other types are declared as strings, in line with Placemark, which writes their values
        // as GDAL's text.
        default: return "string";
    }
}

}  // namespace

std::string XmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // The bytes of a multi-byte UTF-8 character are 0x80 or more. Where char is signed they
        // would be negative and taken for control characters below; as unsigned they pass
        // unchanged.
        unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (byte < 0x20 && c != '\n' && c != '\t')
                    out += "\xEF\xBF\xBD";
                else
                    out += c;
        }
    }
    return out;
}

KmlWriter::KmlWriter(const std::string& path, const std::string& shownPath, const OGRFeatureDefn& schema)
    : m_shownPath(shownPath), m_schemaId("figures") {
    // The file is opened under path, while messages to the user name shownPath.
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) throw ConvertError(shownPath + ": cannot be made");
    Write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n");
    Write("<Schema name=\"" + m_schemaId + "\" id=\"" + m_schemaId + "\">\n");
    for (int i = 0; i < schema.GetFieldCount(); ++i) {
        const OGRFieldDefn& field = *schema.GetFieldDefn(i);
        if (std::string(field.GetNameRef()) == "name") continue;  // the placemark's own <name>
        Write(std::string("  <SimpleField name=\"") + XmlText(field.GetNameRef()) + "\" type=\"" +
              KmlType(field.GetType()) + "\"></SimpleField>\n");
    }
    Write("</Schema>\n");
}

KmlWriter::~KmlWriter() {
    // Finish sets m_file to null, so a finished file is not closed a second time.
    if (m_file) std::fclose(m_file);
}

void KmlWriter::Write(const std::string& text) {
    // The flag is never cleared, so one short write makes Finish throw however well later writes
    // go.
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_failed = true;
}

void KmlWriter::BeginFolder(const std::string& name) { Write("<Folder><name>" + XmlText(name) + "</name>\n"); }

void KmlWriter::EndFolder() { Write("</Folder>\n"); }

// The flag text is true for point features. A label without a size counts as 10 points and gets
// scale 1; a size of 15 gives 1.5.
void KmlWriter::WriteStyle(const char* styleString, bool text) {
    StyleParts parts = ReadStyleString(styleString);
    std::string style = "<Style>";
    // A text shows its words, not a pin.
    // KML's schema takes the styles in one order: icon, label, line, poly.
    if (text) style += "<IconStyle><scale>0</scale></IconStyle>";
    // A label of scale 1 is shown at about 10 points.
    if (parts.label)
        style += "<LabelStyle><color>" + KmlColour(*parts.label) + "</color><scale>" +
                 Number(parts.labelSize.value_or(10.0) / 10.0) + "</scale></LabelStyle>";
    if (parts.pen)
        style += "<LineStyle><color>" + KmlColour(*parts.pen) + "</color><width>" + Number(parts.penWidth.value_or(1.0)) +
                 "</width></LineStyle>";
    // A feature without a brush has to say so: KML would otherwise fill the polygon in white.
    if (parts.brush)
        style += "<PolyStyle><color>" + KmlColour(*parts.brush) + "</color></PolyStyle>";
    else
        style += "<PolyStyle><fill>0</fill></PolyStyle>";
    Write(style + "</Style>\n");
}

void KmlWriter::WriteGeometry(const OGRGeometry& geometry) {
    auto positions = [&](const OGRSimpleCurve& curve) {
        std::string text;
        for (int i = 0; i < curve.getNumPoints(); ++i) {
            if (i) text += ' ';
            // No blank may stand inside a position, because blanks separate one position from the
            // next.
            text += Number(curve.getX(i)) + "," + Number(curve.getY(i));
        }
        return text;
    };
    // wkbFlatten removes the Z and M marks from the type, so a point with a height takes the same
    // case; the height is not written.
    switch (wkbFlatten(geometry.getGeometryType())) {
        case wkbPoint: {
            const OGRPoint& point = *geometry.toPoint();
            Write("<Point><coordinates>" + Number(point.getX()) + "," + Number(point.getY()) + "</coordinates></Point>\n");
            return;
        }
        case wkbLineString:
            Write("<LineString><coordinates>" + positions(*geometry.toLineString()) + "</coordinates></LineString>\n");
            return;
        case wkbPolygon: {
            const OGRPolygon& polygon = *geometry.toPolygon();
            Write("<Polygon><outerBoundaryIs><LinearRing><coordinates>" + positions(*polygon.getExteriorRing()) +
                  "</coordinates></LinearRing></outerBoundaryIs></Polygon>\n");
            return;
        }
        default: return;  // the figures make no other geometry
    }
}

void KmlWriter::Placemark(const OGRFeature& feature) {
    const OGRFeatureDefn& schema = *feature.GetDefnRef();
    Write("<Placemark>");
    int nameField = schema.GetFieldIndex("name");
    // A feature whose name is unset or null gets no <name> element, while an empty name goes on to
    // the text below.
    if (nameField >= 0 && feature.IsFieldSetAndNotNull(nameField)) {
        std::string name = feature.GetFieldAsString(nameField);
        int textField = schema.GetFieldIndex("text");
        // KML labels a placemark with its name: a text figure without one
        // is labelled with its text (the "unnamed" field says so).
        if (name.empty() && textField >= 0) name = feature.GetFieldAsString(textField);
        Write("<name>" + XmlText(name) + "</name>");
    }
    const OGRGeometry* geometry = feature.GetGeometryRef();
    WriteStyle(feature.GetStyleString(), geometry && wkbFlatten(geometry->getGeometryType()) == wkbPoint);
    Write("<ExtendedData><SchemaData schemaUrl=\"#" + m_schemaId + "\">\n");
    for (int i = 0; i < schema.GetFieldCount(); ++i) {
        // Leaving out unset and null fields keeps them distinct from fields that hold an empty
        // string.
        if (i == nameField || !feature.IsFieldSetAndNotNull(i)) continue;
        const OGRFieldDefn& field = *schema.GetFieldDefn(i);
        // Reals go through Number to keep every digit, which GDAL's own text for them need not do.
        std::string value = field.GetType() == OFTReal ? Number(feature.GetFieldAsDouble(i)) : feature.GetFieldAsString(i);
        Write(std::string("  <SimpleData name=\"") + field.GetNameRef() + "\">" + XmlText(value) + "</SimpleData>\n");
    }
    Write("</SchemaData></ExtendedData>\n");
    if (geometry) WriteGeometry(*geometry);
    Write("</Placemark>\n");
}

void KmlWriter::Finish() {
    Write("</Document>\n</kml>\n");
    // Buffered bytes may reach the disk only here, so a full disk can show up first in fflush or
    // fclose; both results count.
    if (std::fflush(m_file) != 0 || std::ferror(m_file)) m_failed = true;
    if (std::fclose(m_file) != 0) m_failed = true;
    // Cleared before the throw, or the destructor would close the file again.
    m_file = nullptr;
    if (m_failed) throw ConvertError(m_shownPath + ": cannot be written");
}
