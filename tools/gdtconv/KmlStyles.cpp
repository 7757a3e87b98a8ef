/*
 * Streams a KML document through expat once, gathers its shared styles into two maps, and later
 * turns a reference to one of them into an OGR style string. The constructor picks the source, the
 * file itself or a document inside a zip, and StyleReader's callbacks fill the maps, which move
 * into the object when parsing ends. Resolve looks an id up among the styles first, then among the
 * style maps, following a map's link until it reaches a style. Colours and widths stay raw text
 * until then; StyleString checks and converts them.
 */
#include "KmlStyles.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <expat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Nothing a style needs is longer; a longer text is no value of a style
// and is not kept (a file's other texts may be huge).
constexpr size_t KML_STYLE_TEXT_LIMIT = 256;
// A styleUrl may name a StyleMap whose pair names a StyleMap again; a
// loop of them ends here.
constexpr int KML_STYLE_DEPTH_LIMIT = 8;
constexpr size_t KML_READ_CHUNK = 1 << 16;

// Drops a namespace prefix, so that kml:Style is read as Style; the parser is made without
// namespace handling and hands names over as written.
std::string LocalName(const XML_Char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Collects the Style and StyleMap elements as the file is read.
class StyleReader {
public:
    std::map<std::string, KmlStyles::Style> styles;
    std::map<std::string, KmlStyles::Pair> maps;

    static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<StyleReader*>(data)->Start(LocalName(name), attributes);
    }
    static void XMLCALL End(void* data, const XML_Char*) { static_cast<StyleReader*>(data)->End(); }
    static void XMLCALL Text(void* data, const XML_Char* text, int length) {
        auto* reader = static_cast<StyleReader*>(data);
        // Expat may deliver one text in several pieces, hence the append. Text outside a Style or
        // Pair is not gathered at all.
        if ((reader->m_style || reader->m_pair) && reader->m_text.size() + static_cast<size_t>(length) <= KML_STYLE_TEXT_LIMIT)
            reader->m_text.append(text, static_cast<size_t>(length));
    }

private:
    static std::string Id(const XML_Char** attributes) {
        // Expat's array alternates names and values and ends with a null pointer.
        for (int i = 0; attributes[i]; i += 2)
            if (LocalName(attributes[i]) == "id") return attributes[i + 1];
        return "";
    }

    // The last entry of m_open is the current element itself until End pops it, so its parent is
    // the one before.
    std::string Parent() const { return m_open.size() >= 2 ? m_open[m_open.size() - 2] : ""; }

    void Start(const std::string& name, const XML_Char** attributes) {
        m_open.push_back(name);
        m_text.clear();
        if (name == "Style" && !m_style) {
            m_style.emplace();
            m_styleId = Id(attributes);
            // Decides where End puts the finished Style: into the pair around it or under its own
            // id.
            m_styleInPair = m_pair.has_value();
        } else if (name == "StyleMap") {
            // Stays empty for a StyleMap without an id. Its pairs are then skipped, since no
            // reference could name the map.
            m_mapId = Id(attributes);
        } else if (name == "Pair" && !m_mapId.empty()) {
            m_pair.emplace();
            m_key.clear();
        }
    }

    void End() {
        // A reference into m_open, valid only until the pop_back below.
        const std::string& name = m_open.back();
        const std::string parent = Parent();
        std::string text = Trimmed(m_text);
        if (m_style && name == "Style") {
            // A Style inside a Pair goes to that pair alone, even when it has an id. For shared
            // styles emplace keeps the first of several with the same id.
            if (m_styleInPair && m_pair)
                m_pair->style = *m_style;
            else if (!m_styleId.empty())
                styles.emplace(m_styleId, *m_style);
            m_style.reset();
        } else if (m_style) {
            // The parent is checked because other parts of a Style, such as LabelStyle, have a
            // color element too.
            if (name == "color" && parent == "LineStyle") m_style->lineColour = text;
            if (name == "width" && parent == "LineStyle") m_style->lineWidth = text;
            if (name == "color" && parent == "PolyStyle") m_style->polyColour = text;
            // Any text but 0 and false turns the fill on.
            if (name == "fill" && parent == "PolyStyle") m_style->fill = text != "0" && text != "false";
        } else if (m_pair) {
            if (name == "key") m_key = text;
            if (name == "styleUrl" && parent == "Pair") m_pair->styleUrl = text;
            if (name == "Pair") {
                // The choice is made when the Pair ends, so its key may stand before or after its
                // style. Pairs with another key, such as highlight, are dropped.
                if (m_key == "normal") maps.emplace(m_mapId, *m_pair);
                m_pair.reset();
            }
        }
        if (name == "StyleMap") m_mapId.clear();
        m_open.pop_back();
        m_text.clear();
    }

    std::vector<std::string> m_open;  // local names of the open elements
    // Text since the last start or end tag.
    std::string m_text;
    // Holds a value only while a Style is open; together with m_pair it tells the callbacks where
    // in the document they are.
    std::optional<KmlStyles::Style> m_style;
    std::string m_styleId;
    bool m_styleInPair = false;
    std::string m_mapId;  // of the StyleMap being read
    std::optional<KmlStyles::Pair> m_pair;
    std::string m_key;
};

// The KML inside a .kmz: doc.kml, else the first .kml at its top.
std::string KmlInZip(const std::string& path) {
    std::string zip = "/vsizip/" + path;
    VSIStatBufL stat;
    if (VSIStatL((zip + "/doc.kml").c_str(), &stat) == 0) return "doc.kml";
    std::unique_ptr<char*, decltype(&CSLDestroy)> names(VSIReadDir(zip.c_str()), CSLDestroy);
    // EQUAL ignores case, so a Map.KML counts as well.
    for (char** name = names.get(); name && *name; ++name)
        if (EQUAL(CPLGetExtension(*name), "kml")) return *name;
    return "";
}

// Goes by the first two bytes, not the extension, so an archive under another name is still opened
// as one. A file that cannot be opened or is shorter than two bytes is no zip.
bool IsZip(const std::string& path) {
    VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
    if (!file) return false;
    char magic[2] = {};
    bool zip = VSIFReadL(magic, 1, 2, file) == 2 && magic[0] == 'P' && magic[1] == 'K';
    VSIFCloseL(file);
    return zip;
}

// KML's aabbggrr as a style string's #RRGGBBAA; empty when it is none.
std::string StyleColour(const std::string& kml) {
    std::string hex = kml.size() == 9 && kml[0] == '#' ? kml.substr(1) : kml;
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return "";
    // Turns the order of the pairs round: 7f0000ff, alpha 7f and red ff, becomes #ff00007f.
    return "#" + hex.substr(6, 2) + hex.substr(4, 2) + hex.substr(2, 2) + hex.substr(0, 2);
}

// Leaves out each part that is missing or unreadable, so the result may be empty, which differs
// from the nullopt of an unknown style. A line colour of 7f0000ff with width 2 gives
// PEN(c:#ff00007f,w:2px).
std::string StyleString(const KmlStyles::Style& style) {
    std::string pen;
    if (style.lineColour) {
        std::string colour = StyleColour(*style.lineColour);
        if (!colour.empty()) pen = "c:" + colour;
    }
    if (style.lineWidth) {
        char* end = nullptr;
        double width = std::strtod(style.lineWidth->c_str(), &end);
        // The whole text has to be one finite number, zero or more: 2.5 passes, while 2px, nan and
        // an empty text leave the width out.
        if (end != style.lineWidth->c_str() && *end == '\0' && std::isfinite(width) && width >= 0) {
            char text[48];
            std::snprintf(text, sizeof text, "w:%gpx", width);
            pen += (pen.empty() ? "" : ",") + std::string(text);
        }
    }
    std::string out = pen.empty() ? "" : "PEN(" + pen + ")";
    // KML fills in white unless told otherwise; a fill turned off is said as
    // a transparent one.
    if (style.polyColour || style.fill) {
        std::string colour = StyleColour(style.polyColour.value_or("ffffffff"));
        if (colour.empty()) colour = "#FFFFFFFF";
        // Keeps #RRGGBB and replaces the alpha: #FF000080 becomes #FF000000.
        if (!style.fill.value_or(true)) colour = colour.substr(0, 7) + "00";
        out += (out.empty() ? "" : ";") + std::string("BRUSH(fc:") + colour + ")";
    }
    return out;
}

}  // namespace

KmlStyles::KmlStyles(const std::string& path) {
    std::string source = path;
    m_fileName = CPLGetFilename(path.c_str());
    if (IsZip(path)) {
        // For an archive the name to compare references with is that of the packed document, not
        // of the archive.
        m_fileName = KmlInZip(path);
        if (m_fileName.empty()) return;
        source = "/vsizip/" + path + "/" + m_fileName;
    }
    VSILFILE* file = VSIFOpenL(source.c_str(), "rb");
    if (!file) return;
    StyleReader reader;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), StyleReader::Start, StyleReader::End);
    XML_SetCharacterDataHandler(parser.get(), StyleReader::Text);
    std::vector<char> chunk(KML_READ_CHUNK);
    // GDAL's reader says what is wrong with a damaged file; its styles are
    // those read before the damage.
    for (bool last = false; !last;) {
        size_t got = VSIFReadL(chunk.data(), 1, chunk.size(), file);
        // A short read marks the end and tells expat that the document is complete. A file of
        // exactly 65536 bytes takes a second read of 0 bytes to get there.
        last = got < chunk.size();
        if (XML_Parse(parser.get(), chunk.data(), static_cast<int>(got), last) != XML_STATUS_OK) break;
    }
    VSIFCloseL(file);
    m_styles = std::move(reader.styles);
    m_maps = std::move(reader.maps);
}

std::optional<std::string> KmlStyles::Resolve(const std::string& styleUrl) const { return Resolve(styleUrl, 0); }

std::optional<std::string> KmlStyles::Resolve(const std::string& styleUrl, int depth) const {
    // The depth starts at 0, so a chain may follow eight links before it is given up.
    if (depth > KML_STYLE_DEPTH_LIMIT) return std::nullopt;
    size_t hash = styleUrl.find('#');
    std::string id = styleUrl;
    if (hash != std::string::npos) {
        // A name before the # has to equal this document's name; a reference without any # is
        // taken as an id as it stands.
        if (hash > 0 && styleUrl.compare(0, hash, m_fileName) != 0) return std::nullopt;
        id = styleUrl.substr(hash + 1);
    }
    if (auto style = m_styles.find(id); style != m_styles.end()) return StyleString(style->second);
    if (auto map = m_maps.find(id); map != m_maps.end()) {
        // A pair's own Style wins over its styleUrl.
        if (map->second.style) return StyleString(*map->second.style);
        return Resolve(map->second.styleUrl, depth + 1);
    }
    return std::nullopt;
}

std::optional<std::string> KmlStyles::ResolveLibkml(const std::string& reference) const {
    // A "#id" arrives here as "id", and "doc.kml#a" as "oc.kml#a": the # is then at 6, and the
    // file name must have 7 characters that match from the second on.
    size_t hash = reference.find('#');
    if (hash == std::string::npos) return Resolve("#" + reference);
    // The file's name lost its first character.
    if (m_fileName.size() != hash + 1 || m_fileName.compare(1, hash, reference, 0, hash) != 0) return std::nullopt;
    return Resolve(reference.substr(hash));
}
