/*
 * Turns layer and figure specs into the bytes of a drawing file, returned in a string. An
 * append-only buffer writes little-endian integers and doubles and length-prefixed text, and a
 * nested record is built in a buffer of its own first, so that its length is known when it is
 * appended as a chunk. GdtFile puts a layer's figures before the chunk with its name and
 * visibility, and closes the file with a zero integer. The order of the calls is the file layout,
 * so moving one shifts the fields after it.
 */
#include "GdtBuilder.h"

#include "DrawSession.h"
#include "model/DrawingFormat.h"

#include <cstring>

namespace {

class Bytes {
public:
    // Least significant byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
    Bytes& Int(int32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Text(const std::string& utf8) {
        std::string cp932 = ToCp932(utf8);
        // The prefix counts CP932 bytes, not characters or UTF-8 bytes: two kanji give 4.
        m_bytes.push_back(static_cast<char>(cp932.size()));  // shorter than 255 in tests
        m_bytes += cp932;
        return *this;
    }
    // A chunk: its length, then its bytes.
    Bytes& Chunk(const Bytes& body) {
        Int(static_cast<int32_t>(body.m_bytes.size()));
        m_bytes += body.m_bytes;
        return *this;
    }
    std::string m_bytes;
};

Bytes Figure(const FigureSpec& f) {
    Bytes b;
    b.Int(GDT_RECORD_VERSION).Int(static_cast<int32_t>(f.points.size()));
    for (auto [lat, lon] : f.points) b.Int(GDT_RECORD_VERSION).Int(GDT_POINT_CHUNK).Double(lat).Double(lon);
    Bytes font;
    font.Int(f.vertical).Int(f.fontSize).Int(f.outline).Int(f.bold).Int(f.italic).Int(f.underline);
    font.Int(f.charSpacing).Int(f.lineSpacing).Text(f.face);
    font.Int(static_cast<int32_t>(f.textColor)).Int(static_cast<int32_t>(f.outlineColor));
    Bytes text;
    text.Text(f.text).Text("").Int(f.showLeader).Int(f.showFrame).Int(f.boxWidth).Int(f.boxHeight);
    text.Int(f.marginLeft).Int(f.marginTop).Int(f.marginRight).Int(f.marginBottom).Int(GDT_RECORD_VERSION).Chunk(font);
    Bytes lineFill;
    lineFill.Int(static_cast<int32_t>(f.lineColor)).Int(static_cast<int32_t>(f.fillColor)).Int(f.lineStyle);
    lineFill.Int(f.lineWidth).Int(f.fillPattern);
    Bytes chunk;
    chunk.Text(f.name).Text("").Double(f.lat).Double(f.lon).Double(f.auxLat).Double(f.auxLon).Int(f.kind).Int(1);
    chunk.Int(GDT_RECORD_VERSION).Chunk(text).Int(GDT_RECORD_VERSION).Chunk(lineFill);
    return b.Chunk(chunk);
}

}  // namespace

std::string GdtFile(const std::vector<LayerSpec>& layers) {
    Bytes file;
    file.Int(GDT_RECORD_VERSION).Int(static_cast<int32_t>(layers.size()));
    for (const LayerSpec& layer : layers) {
        file.Int(GDT_RECORD_VERSION).Int(static_cast<int32_t>(layer.figures.size()));
        // Figures go in without an overall length: the count written above tells the reader how
        // many follow.
        for (const FigureSpec& figure : layer.figures) file.m_bytes += Figure(figure).m_bytes;
        Bytes chunk;
        chunk.Text(layer.name).Int(layer.visible);
        file.Chunk(chunk);
    }
    file.Int(0);
    return file.m_bytes;
}
