#include "model/DrawingFile.h"

#include "model/Document.h"
#include "model/DrawingFormat.h"
#include "model/WholeFileWrite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const char kWriteFailed[] = "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.";

// The reader takes the file in blocks this large (a smaller file whole):
// a few system calls for the largest drawings, and a buffer that stays in
// the cache while it is parsed. A file is never held whole in memory, as
// its length may be far more than it holds on disk.
const int kReadBlock = 1 << 20;

[[noreturn]] void Corrupt() { throw CArchiveException(CArchiveException::badSchema); }

// ---- writing ----

// The file's bytes, put together in memory field by field; a chunk's length
// word is patched in place once the chunk is complete. The buffer is kept
// larger than what is written (doubling as it fills), so that a field is a
// bounds check and a store; Finish cuts it to the bytes written.
class DrawingBytes {
public:
    explicit DrawingBytes(std::vector<BYTE>& out) : m_out(out) { m_out.resize(kFirstRoom); }

    DrawingBytes& operator<<(DWORD value) {
        PutWord(Grow(GDT_WORD_SIZE), value);
        return *this;
    }
    DrawingBytes& operator<<(int value) { return *this << static_cast<DWORD>(value); }
    DrawingBytes& operator<<(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return *this << static_cast<DWORD>(bits & 0xFFFFFFFF) << static_cast<DWORD>(bits >> 32);
    }
    // The archive's string form: a one-byte length below 255, 0xFF and a
    // 16-bit length below 0xFFFE, else 0xFF, 0xFFFF and a 32-bit length.
    DrawingBytes& operator<<(const CString& value) {
        DWORD length = static_cast<DWORD>(value.GetLength());
        if (length < 0xFF) {
            m_out[Grow(1)] = static_cast<BYTE>(length);
        } else {
            DWORD word = length < 0xFFFE ? length : 0xFFFF;
            size_t at = Grow(3);
            m_out[at] = 0xFF;
            m_out[at + 1] = static_cast<BYTE>(word);
            m_out[at + 2] = static_cast<BYTE>(word >> 8);
            if (word == 0xFFFF) {
                *this << length;
            }
        }
        size_t at = Grow(length);
        std::memcpy(m_out.data() + at, value.GetString(), length);
        return *this;
    }

    // Where the chunk's length word lies; it is written 0 until EndChunk.
    size_t BeginChunk() {
        size_t at = m_used;
        *this << 0;
        return at;
    }
    void EndChunk(size_t lengthAt) { PutWord(lengthAt, static_cast<DWORD>(m_used - lengthAt - GDT_WORD_SIZE)); }

    void Finish() { m_out.resize(m_used); }

private:
    static constexpr size_t kFirstRoom = 4096;

    size_t Grow(size_t count) {
        size_t at = m_used;
        if (m_out.size() - at < count) {
            m_out.resize(std::max(2 * m_out.size(), at + count));
        }
        m_used = at + count;
        return at;
    }
    void PutWord(size_t at, DWORD value) {
        BYTE* to = m_out.data() + at;
        for (int i = 0; i < GDT_WORD_SIZE; ++i) {
            to[i] = static_cast<BYTE>(value >> (8 * i));
        }
    }

    std::vector<BYTE>& m_out;
    size_t m_used = 0;
};

void WritePoint(DrawingBytes& out, const CShapePoint& point) {
    out << GDT_RECORD_VERSION << GDT_POINT_CHUNK << point.m_lat << point.m_lon;
}

void WriteFont(DrawingBytes& out, const CFontAttr& font) {
    out << GDT_RECORD_VERSION;
    size_t chunk = out.BeginChunk();
    out << font.m_vertical << font.m_size << font.m_outline << font.m_bold << font.m_italic << font.m_underline
        << font.m_charSpacing << font.m_lineSpacing << font.m_face << static_cast<DWORD>(font.m_textColor)
        << static_cast<DWORD>(font.m_outlineColor);
    out.EndChunk(chunk);
}

void WriteText(DrawingBytes& out, const CTextAttr& text) {
    out << GDT_RECORD_VERSION;
    size_t chunk = out.BeginChunk();
    out << text.m_text << text.m_reservedText << text.m_showLeader << text.m_showFrame << text.m_boxWidth
        << text.m_boxHeight << text.m_marginLeft << text.m_marginTop << text.m_marginRight << text.m_marginBottom;
    WriteFont(out, text.m_font);
    out.EndChunk(chunk);
}

void WriteLineFill(DrawingBytes& out, const LineFillAttr& attr) {
    out << GDT_RECORD_VERSION << GDT_LINEFILL_CHUNK << static_cast<DWORD>(attr.lineColor)
        << static_cast<DWORD>(attr.fillColor) << attr.lineStyle << attr.lineWidth << attr.fillPattern;
}

template <class T>
int CountInUse(const CArray<T>& items) {
    int count = 0;
    for (int i = 0; i < items.GetSize(); ++i) {
        count += items[i].m_inUse ? 1 : 0;
    }
    return count;
}

void WriteShape(DrawingBytes& out, const CDrawShape& shape) {
    out << GDT_RECORD_VERSION << CountInUse(shape.m_points);
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        if (shape.m_points[i].m_inUse) {
            WritePoint(out, shape.m_points[i]);
        }
    }
    size_t chunk = out.BeginChunk();
    out << shape.m_name << shape.m_reservedText << shape.m_centerLat << shape.m_centerLon << shape.m_auxLat
        << shape.m_auxLon << shape.m_kind << shape.m_reserved;
    WriteText(out, shape.m_textAttr);
    WriteLineFill(out, shape.m_lineFill);
    out.EndChunk(chunk);
}

void WriteLayer(DrawingBytes& out, const CDrawLayer& layer) {
    out << GDT_RECORD_VERSION << CountInUse(layer.m_shapes);
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        if (layer.m_shapes[i].m_inUse) {
            WriteShape(out, layer.m_shapes[i]);
        }
    }
    size_t chunk = out.BeginChunk();
    out << layer.m_name << layer.m_visible;
    out.EndChunk(chunk);
}

void WriteDocument(DrawingBytes& out, const CDrawDocument& document) {
    out << GDT_RECORD_VERSION << CountInUse(document.m_layers);
    for (int i = 0; i < document.m_layers.GetSize(); ++i) {
        if (document.m_layers[i].m_inUse) {
            WriteLayer(out, document.m_layers[i]);
        }
    }
    out.EndChunk(out.BeginChunk());
}

// ---- reading ----

void ReadVersion(CArchive& ar) {
    int version;
    ar >> version;
    if (version > GDT_RECORD_VERSION) {
        Corrupt();
    }
}

// A count from the file. Records are read one by one and kept as each is
// complete, so a count larger than the file holds still gives the records
// that are there; it never sizes an allocation.
int ReadCount(CArchive& ar) {
    int count;
    ar >> count;
    if (count < 0) {
        Corrupt();
    }
    return count;
}

// The end of the chunk whose length is read here. A chunk that runs past
// the end of the file still gives the fields that are there; skipping to
// its end then fails.
ULONGLONG ReadChunkStart(CArchive& ar) {
    int length;
    ar >> length;
    if (length < 0) {
        Corrupt();
    }
    return ar.GetPosition() + static_cast<ULONGLONG>(length);
}

// Skips what a newer writer appended; a reader that took more than the
// chunk held goes on from where it stands.
void ReadChunkEnd(CArchive& ar, ULONGLONG end) {
    ULONGLONG at = ar.GetPosition();
    if (at < end) {
        ar.Skip(end - at);
    }
}

void ReadPoint(CArchive& ar, CShapePoint& point) {
    point = CShapePoint();
    ReadVersion(ar);
    ULONGLONG end = ReadChunkStart(ar);
    ar >> point.m_lat >> point.m_lon;
    ReadChunkEnd(ar, end);
}

void ReadFont(CArchive& ar, CFontAttr& font) {
    font.Reset(0);
    ReadVersion(ar);
    ULONGLONG end = ReadChunkStart(ar);
    DWORD textColor, outlineColor;
    ar >> font.m_vertical >> font.m_size >> font.m_outline >> font.m_bold >> font.m_italic >> font.m_underline >>
        font.m_charSpacing >> font.m_lineSpacing >> font.m_face >> textColor >> outlineColor;
    font.m_textColor = textColor;
    font.m_outlineColor = outlineColor;
    ReadChunkEnd(ar, end);
}

void ReadText(CArchive& ar, CTextAttr& text) {
    text.Reset();
    ReadVersion(ar);
    ULONGLONG end = ReadChunkStart(ar);
    ar >> text.m_text >> text.m_reservedText >> text.m_showLeader >> text.m_showFrame >> text.m_boxWidth >>
        text.m_boxHeight >> text.m_marginLeft >> text.m_marginTop >> text.m_marginRight >> text.m_marginBottom;
    ReadFont(ar, text.m_font);
    ReadChunkEnd(ar, end);
}

void ReadLineFill(CArchive& ar, LineFillAttr& attr) {
    attr = LineFillAttr();
    ReadVersion(ar);
    ULONGLONG end = ReadChunkStart(ar);
    DWORD lineColor, fillColor;
    ar >> lineColor >> fillColor >> attr.lineStyle >> attr.lineWidth >> attr.fillPattern;
    attr.lineColor = lineColor;
    attr.fillColor = fillColor;
    ReadChunkEnd(ar, end);
}

void ReadShape(CArchive& ar, CDrawShape& shape) {
    shape.Reset();
    ReadVersion(ar);
    // A figure is kept only whole, so points its file cannot hold fail it at once.
    int points = ReadCount(ar);
    if (static_cast<ULONGLONG>(points) > ar.BytesLeft() / GDT_POINT_RECORD_SIZE) {
        Corrupt();
    }
    // The points take exactly the room they need (the count is bounded by
    // the file above); the growth step of a reset figure is restored after.
    shape.m_points.SetSize(points, points);
    for (int i = 0; i < points; ++i) {
        CShapePoint& point = shape.m_points[i];
        ReadPoint(ar, point);
        point.m_index = i;
        shape.GrowBounds(point.m_lat, point.m_lon);
    }
    shape.m_points.SetSize(points, SHAPE_POINT_GROWTH);
    ULONGLONG end = ReadChunkStart(ar);
    ar >> shape.m_name >> shape.m_reservedText >> shape.m_centerLat >> shape.m_centerLon >> shape.m_auxLat >>
        shape.m_auxLon >> shape.m_kind >> shape.m_reserved;
    ReadText(ar, shape.m_textAttr);
    ReadLineFill(ar, shape.m_lineFill);
    ReadChunkEnd(ar, end);
    shape.m_inUse = 1;
    if (shape.m_kind == SK_RECT || shape.m_kind == SK_ELLIPSE || shape.m_kind == SK_TEXT) {
        shape.ComputeBoxBounds();
    }
}

// Reads a layer record into layer, appending its figures after those it
// has; each figure is appended only once it is read completely.
void ReadLayerInto(CArchive& ar, CDrawLayer& layer) {
    ReadVersion(ar);
    int figures = ReadCount(ar);
    CDrawShape scratch;
    for (int i = 0; i < figures; ++i) {
        ReadShape(ar, scratch);
        scratch.m_index = layer.m_shapes.GetSize();
        layer.m_shapes.Add(std::move(scratch));
    }
    layer.m_inUse = 1;
    ULONGLONG end = ReadChunkStart(ar);
    ar >> layer.m_name >> layer.m_visible;
    ReadChunkEnd(ar, end);
}

void ReadDocumentChunk(CArchive& ar) {
    ULONGLONG end = ReadChunkStart(ar);
    ReadChunkEnd(ar, end);
}

void ReadOpen(CArchive& ar) {
    ReadVersion(ar);
    g_document.ClearDocument();
    int layers = ReadCount(ar);
    CDrawLayer scratch;
    for (int i = 0; i < layers; ++i) {
        scratch.Reset();
        ReadLayerInto(ar, scratch);
        g_document.m_layers.Add(std::move(scratch));
    }
    ReadDocumentChunk(ar);
    SetModified(0);
}

void ReadAdd(CArchive& ar) {
    ReadVersion(ar);
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    if (!layer) {
        return;
    }
    int layers = ReadCount(ar);
    for (int i = 0; i < layers; ++i) {
        ReadLayerInto(ar, *layer);
    }
    ReadDocumentChunk(ar);
    SetModified(1);
}

}  // namespace

void AssembleDrawing(const CDrawDocument& document, std::vector<BYTE>& bytes) {
    bytes.clear();
    DrawingBytes out(bytes);
    WriteDocument(out, document);
    out.Finish();
}

void WriteDrawingBytes(CFile& file) {
    std::vector<BYTE> bytes;
    AssembleDrawing(g_document, bytes);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

int WriteDrawing(LPCSTR path) {
    // The whole file is put together in memory, so chunk lengths are patched
    // there and the disk sees one write and one flush.
    std::vector<BYTE> bytes;
    try {
        AssembleDrawing(g_document, bytes);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kWriteFailed, MB_ICONSTOP);
        return 0;
    }
    if (!WriteWholeFile(path, bytes)) {
        AfxMessageBox(kWriteFailed, MB_ICONSTOP);
        return 0;
    }
    SetModified(0);
    return 1;
}

int ReadDrawing(LPCSTR path, int add) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary)) {
        // A folder is there but is no drawing; only a missing or locked file
        // counts as nothing to read.
        DWORD attributes = ::GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            AfxMessageBox(kReadFailed, MB_ICONSTOP);
            return 0;
        }
        return 1;
    }
    // A pipe or a device would be read until it ends, which it may never do.
    if (::GetFileType(file.m_hFile) != FILE_TYPE_DISK) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return 0;
    }
    try {
        CArchive ar(&file, CArchive::load, kReadBlock);
        if (add) {
            ReadAdd(ar);
        } else {
            ReadOpen(ar);
        }
    } catch (const CException&) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return 0;
    } catch (const std::bad_alloc&) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return 0;
    }
    file.Abort();
    return 1;
}
