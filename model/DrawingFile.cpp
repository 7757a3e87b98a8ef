#include "model/DrawingFile.h"

#include "model/Document.h"
#include "model/DrawingFormat.h"
#include "model/WholeFileWrite.h"

#include <algorithm>
#include <climits>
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

// Where the file's bytes go, a block at a time.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Put(const BYTE* bytes, size_t count) = 0;
};

// The file's bytes, put together a block at a time; a full block goes to
// the sink and the block is used again, so that however large the drawing,
// the bytes pass through memory that stays in the cache. A record makes
// room for all of its bytes at once (its chunk lengths are worked out from
// its fields first) and stores them unchecked.
class DrawingBytes {
public:
    explicit DrawingBytes(ByteSink& sink) : m_sink(sink), m_block(kBlock) {}

    // Where the next count bytes go; the caller stores exactly count there.
    BYTE* Extend(size_t count) {
        if (m_block.size() - m_used < count) {
            MakeRoom(count);
        }
        BYTE* at = m_block.data() + m_used;
        m_used += count;
        return at;
    }

    // Hands over what the block holds.
    void Finish() {
        if (m_used > 0) {
            m_sink.Put(m_block.data(), m_used);
            m_used = 0;
        }
    }

private:
    static constexpr size_t kBlock = 256 * 1024;

    // A record larger than a block (a long string, many points) gets a
    // block of its own size.
    void MakeRoom(size_t count) {
        Finish();
        if (m_block.size() < count) {
            m_block.resize(count);
        }
    }

    ByteSink& m_sink;
    std::vector<BYTE> m_block;
    size_t m_used = 0;
};

// Each store puts a value's bytes at to and answers where the next go.
BYTE* PutWord(BYTE* to, DWORD value) {
    to[0] = static_cast<BYTE>(value);
    to[1] = static_cast<BYTE>(value >> 8);
    to[2] = static_cast<BYTE>(value >> 16);
    to[3] = static_cast<BYTE>(value >> 24);
    return to + GDT_WORD_SIZE;
}

BYTE* PutWord(BYTE* to, int value) { return PutWord(to, static_cast<DWORD>(value)); }

BYTE* PutDouble(BYTE* to, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return PutWord(PutWord(to, static_cast<DWORD>(bits & 0xFFFFFFFF)), static_cast<DWORD>(bits >> 32));
}

// The archive's string form: a one-byte length below 255, 0xFF and a
// 16-bit length below 0xFFFE, else 0xFF, 0xFFFF and a 32-bit length.
size_t StringSize(const CString& value) {
    size_t length = static_cast<size_t>(value.GetLength());
    return length + (length < 0xFF ? 1 : length < 0xFFFE ? 3 : 7);
}

BYTE* PutString(BYTE* to, const CString& value) {
    DWORD length = static_cast<DWORD>(value.GetLength());
    if (length < 0xFF) {
        *to++ = static_cast<BYTE>(length);
    } else {
        DWORD word = length < 0xFFFE ? length : 0xFFFF;
        to[0] = 0xFF;
        to[1] = static_cast<BYTE>(word);
        to[2] = static_cast<BYTE>(word >> 8);
        to += 3;
        if (word == 0xFFFF) {
            to = PutWord(to, length);
        }
    }
    std::memcpy(to, value.GetString(), length);
    return to + length;
}

// The chunk lengths follow from the fields, so every record is written
// front to back in one go.
size_t FontChunkSize(const CFontAttr& font) { return 10 * GDT_WORD_SIZE + StringSize(font.m_face); }

size_t TextChunkSize(const CTextAttr& text) {
    return StringSize(text.m_text) + StringSize(text.m_reservedText) + 8 * GDT_WORD_SIZE + GDT_RECORD_HEAD_SIZE +
           FontChunkSize(text.m_font);
}

size_t ShapeChunkSize(const CDrawShape& shape) {
    return StringSize(shape.m_name) + StringSize(shape.m_reservedText) + 4 * GDT_DOUBLE_SIZE + 2 * GDT_WORD_SIZE +
           GDT_RECORD_HEAD_SIZE + TextChunkSize(shape.m_textAttr) + GDT_LINEFILL_RECORD_SIZE;
}

BYTE* PutFont(BYTE* to, const CFontAttr& font) {
    to = PutWord(to, GDT_RECORD_VERSION);
    to = PutWord(to, static_cast<DWORD>(FontChunkSize(font)));
    to = PutWord(to, font.m_vertical);
    to = PutWord(to, font.m_size);
    to = PutWord(to, font.m_outline);
    to = PutWord(to, font.m_bold);
    to = PutWord(to, font.m_italic);
    to = PutWord(to, font.m_underline);
    to = PutWord(to, font.m_charSpacing);
    to = PutWord(to, font.m_lineSpacing);
    to = PutString(to, font.m_face);
    to = PutWord(to, static_cast<DWORD>(font.m_textColor));
    return PutWord(to, static_cast<DWORD>(font.m_outlineColor));
}

BYTE* PutText(BYTE* to, const CTextAttr& text) {
    to = PutWord(to, GDT_RECORD_VERSION);
    to = PutWord(to, static_cast<DWORD>(TextChunkSize(text)));
    to = PutString(to, text.m_text);
    to = PutString(to, text.m_reservedText);
    to = PutWord(to, text.m_showLeader);
    to = PutWord(to, text.m_showFrame);
    to = PutWord(to, text.m_boxWidth);
    to = PutWord(to, text.m_boxHeight);
    to = PutWord(to, text.m_marginLeft);
    to = PutWord(to, text.m_marginTop);
    to = PutWord(to, text.m_marginRight);
    to = PutWord(to, text.m_marginBottom);
    return PutFont(to, text.m_font);
}

BYTE* PutLineFill(BYTE* to, const LineFillAttr& attr) {
    to = PutWord(to, GDT_RECORD_VERSION);
    to = PutWord(to, GDT_LINEFILL_CHUNK);
    to = PutWord(to, static_cast<DWORD>(attr.lineColor));
    to = PutWord(to, static_cast<DWORD>(attr.fillColor));
    to = PutWord(to, attr.lineStyle);
    to = PutWord(to, attr.lineWidth);
    return PutWord(to, attr.fillPattern);
}

template <class T>
int CountInUse(const CArray<T>& items) {
    const T* item = items.GetData();
    int count = 0;
    for (int i = 0; i < items.GetSize(); ++i) {
        count += item[i].m_inUse ? 1 : 0;
    }
    return count;
}

void WriteShape(DrawingBytes& out, const CDrawShape& shape) {
    const CShapePoint* points = shape.m_points.GetData();
    int pointCount = shape.m_points.GetSize();
    int pointsInUse = CountInUse(shape.m_points);
    size_t chunk = ShapeChunkSize(shape);
    BYTE* to = out.Extend(GDT_RECORD_HEAD_SIZE + static_cast<size_t>(pointsInUse) * GDT_POINT_RECORD_SIZE +
                          GDT_WORD_SIZE + chunk);
    to = PutWord(to, GDT_RECORD_VERSION);
    to = PutWord(to, pointsInUse);
    for (int i = 0; i < pointCount; ++i) {
        if (points[i].m_inUse) {
            to = PutWord(to, GDT_RECORD_VERSION);
            to = PutWord(to, GDT_POINT_CHUNK);
            to = PutDouble(to, points[i].m_lat);
            to = PutDouble(to, points[i].m_lon);
        }
    }
    to = PutWord(to, static_cast<DWORD>(chunk));
    to = PutString(to, shape.m_name);
    to = PutString(to, shape.m_reservedText);
    to = PutDouble(to, shape.m_centerLat);
    to = PutDouble(to, shape.m_centerLon);
    to = PutDouble(to, shape.m_auxLat);
    to = PutDouble(to, shape.m_auxLon);
    to = PutWord(to, shape.m_kind);
    to = PutWord(to, shape.m_reserved);
    to = PutText(to, shape.m_textAttr);
    PutLineFill(to, shape.m_lineFill);
}

void WriteLayer(DrawingBytes& out, const CDrawLayer& layer) {
    BYTE* to = out.Extend(GDT_RECORD_HEAD_SIZE);
    to = PutWord(to, GDT_RECORD_VERSION);
    PutWord(to, CountInUse(layer.m_shapes));
    const CDrawShape* shapes = layer.m_shapes.GetData();
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        if (shapes[i].m_inUse) {
            WriteShape(out, shapes[i]);
        }
    }
    size_t chunk = StringSize(layer.m_name) + GDT_WORD_SIZE;
    to = out.Extend(GDT_WORD_SIZE + chunk);
    to = PutWord(to, static_cast<DWORD>(chunk));
    to = PutString(to, layer.m_name);
    PutWord(to, layer.m_visible);
}

void WriteDocument(DrawingBytes& out, const CDrawDocument& document) {
    BYTE* to = out.Extend(GDT_RECORD_HEAD_SIZE);
    to = PutWord(to, GDT_RECORD_VERSION);
    PutWord(to, CountInUse(document.m_layers));
    const CDrawLayer* layers = document.m_layers.GetData();
    for (int i = 0; i < document.m_layers.GetSize(); ++i) {
        if (layers[i].m_inUse) {
            WriteLayer(out, layers[i]);
        }
    }
    PutWord(out.Extend(GDT_WORD_SIZE), 0);
}

// ---- reading ----

// Fixed fields of a record, taken from the archive's buffer together: one
// check that the file holds them all, then plain loads in file order.
class FixedFields {
public:
    FixedFields(CArchive& ar, UINT count) : m_at(ar.Take(count)) {}

    DWORD Word() {
        DWORD value = static_cast<DWORD>(m_at[0]) | static_cast<DWORD>(m_at[1]) << 8 |
                      static_cast<DWORD>(m_at[2]) << 16 | static_cast<DWORD>(m_at[3]) << 24;
        m_at += GDT_WORD_SIZE;
        return value;
    }
    int Int() { return static_cast<int>(Word()); }
    double Double() {
        uint64_t low = Word();
        uint64_t bits = static_cast<uint64_t>(Word()) << 32 | low;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A record's version: anything above what this reader knows fails it.
    void Version() {
        if (Int() > GDT_RECORD_VERSION) {
            Corrupt();
        }
    }
    // A count of records; a negative one means none. They are read one by
    // one and kept as each is complete, so a count larger than the file
    // holds still gives the records that are there.
    int Count() {
        int count = Int();
        return count < 0 ? 0 : count;
    }
    // A chunk's length. A chunk that runs past the end of the file still
    // gives the fields that are there; skipping to its end then fails. A
    // negative length says more was taken than announced: the reader goes
    // on from where it stands, as after a chunk of no bytes.
    ULONGLONG ChunkLength() {
        int length = Int();
        return length < 0 ? 0 : static_cast<ULONGLONG>(length);
    }

private:
    const BYTE* m_at;
};

void ReadVersion(CArchive& ar) { FixedFields(ar, GDT_WORD_SIZE).Version(); }

int ReadCount(CArchive& ar) { return FixedFields(ar, GDT_WORD_SIZE).Count(); }

// The end of the chunk whose length is read here.
ULONGLONG ReadChunkStart(CArchive& ar) {
    ULONGLONG length = FixedFields(ar, GDT_WORD_SIZE).ChunkLength();
    return ar.GetPosition() + length;
}

// Skips what a newer writer appended; a reader that took more than the
// chunk held goes on from where it stands.
void ReadChunkEnd(CArchive& ar, ULONGLONG end) {
    ULONGLONG at = ar.GetPosition();
    if (at < end) {
        ar.Skip(end - at);
    }
}

// The words before a chunk's fields: version and length; the chunk's end.
ULONGLONG ReadChunkHead(CArchive& ar) {
    FixedFields head(ar, GDT_RECORD_HEAD_SIZE);
    head.Version();
    ULONGLONG length = head.ChunkLength();
    return ar.GetPosition() + length;
}

void ReadFont(CArchive& ar, CFontAttr& font) {
    font.Reset(0);
    ULONGLONG end = ReadChunkHead(ar);
    FixedFields settings(ar, 8 * GDT_WORD_SIZE);
    font.m_vertical = settings.Int();
    font.m_size = settings.Int();
    font.m_outline = settings.Int();
    font.m_bold = settings.Int();
    font.m_italic = settings.Int();
    font.m_underline = settings.Int();
    font.m_charSpacing = settings.Int();
    font.m_lineSpacing = settings.Int();
    ar >> font.m_face;
    FixedFields colours(ar, 2 * GDT_WORD_SIZE);
    font.m_textColor = colours.Word();
    font.m_outlineColor = colours.Word();
    ReadChunkEnd(ar, end);
}

void ReadText(CArchive& ar, CTextAttr& text) {
    text.Reset();
    ULONGLONG end = ReadChunkHead(ar);
    ar >> text.m_text >> text.m_reservedText;
    FixedFields box(ar, 8 * GDT_WORD_SIZE);
    text.m_showLeader = box.Int();
    text.m_showFrame = box.Int();
    text.m_boxWidth = box.Int();
    text.m_boxHeight = box.Int();
    text.m_marginLeft = box.Int();
    text.m_marginTop = box.Int();
    text.m_marginRight = box.Int();
    text.m_marginBottom = box.Int();
    ReadFont(ar, text.m_font);
    ReadChunkEnd(ar, end);
}

void ReadLineFill(CArchive& ar, LineFillAttr& attr) {
    FixedFields record(ar, GDT_LINEFILL_RECORD_SIZE);
    record.Version();
    ULONGLONG length = record.ChunkLength();
    attr.lineColor = record.Word();
    attr.fillColor = record.Word();
    attr.lineStyle = record.Int();
    attr.lineWidth = record.Int();
    attr.fillPattern = record.Int();
    ULONGLONG end = ar.GetPosition() - GDT_LINEFILL_CHUNK + length;
    ReadChunkEnd(ar, end);
}

// The point records of a figure (the count checked against the file).
void ReadPoints(CArchive& ar, CDrawShape& shape, int points) {
    // The points take exactly the room they need; the growth step of a
    // reset figure is restored after.
    shape.m_points.SetSize(points, points);
    CShapePoint* point = shape.m_points.GetData();
    for (int i = 0; i < points; ++i) {
        FixedFields record(ar, GDT_POINT_RECORD_SIZE);
        record.Version();
        ULONGLONG length = record.ChunkLength();
        point[i].m_lat = record.Double();
        point[i].m_lon = record.Double();
        point[i].m_index = i;
        shape.GrowBounds(point[i].m_lat, point[i].m_lon);
        if (length > GDT_POINT_CHUNK) {
            ar.Skip(length - GDT_POINT_CHUNK);
        }
    }
    shape.m_points.SetSize(points, SHAPE_POINT_GROWTH);
}

void ReadShape(CArchive& ar, CDrawShape& shape) {
    shape.Reset();
    FixedFields head(ar, GDT_RECORD_HEAD_SIZE);
    head.Version();
    // A figure is kept only whole, so points its file cannot hold fail it at once.
    int points = head.Count();
    if (static_cast<ULONGLONG>(points) > ar.BytesLeft() / GDT_POINT_RECORD_SIZE) {
        Corrupt();
    }
    ReadPoints(ar, shape, points);
    ULONGLONG end = ReadChunkStart(ar);
    ar >> shape.m_name >> shape.m_reservedText;
    FixedFields place(ar, 4 * GDT_DOUBLE_SIZE + 2 * GDT_WORD_SIZE);
    shape.m_centerLat = place.Double();
    shape.m_centerLon = place.Double();
    shape.m_auxLat = place.Double();
    shape.m_auxLon = place.Double();
    shape.m_kind = place.Int();
    shape.m_reserved = place.Int();
    ReadText(ar, shape.m_textAttr);
    ReadLineFill(ar, shape.m_lineFill);
    ReadChunkEnd(ar, end);
    shape.m_inUse = 1;
    if (shape.m_kind == SK_RECT || shape.m_kind == SK_ELLIPSE || shape.m_kind == SK_TEXT) {
        shape.ComputeBoxBounds();
    }
}

// The figures a layer holds once the figures its count promises are
// added, as far as what is left of the file can hold them at the smallest
// size a figure record takes.
int FiguresAfterCount(const CArchive& ar, int have, int count) {
    ULONGLONG coming = std::min<ULONGLONG>({static_cast<ULONGLONG>(count),
                                            ar.BytesLeft() / GDT_MIN_FIGURE_RECORD_SIZE,
                                            static_cast<ULONGLONG>(INT_MAX - have)});
    return have + static_cast<int>(coming);
}

// Reads a layer record into layer, appending its figures after those it
// has; each figure is appended only once it is read completely.
void ReadLayerInto(CArchive& ar, CDrawLayer& layer) {
    FixedFields head(ar, GDT_RECORD_HEAD_SIZE);
    head.Version();
    int figures = head.Count();
    // Room at once for the figures the file can hold, so that a large layer
    // is not moved again and again as it fills. Room that cannot be had
    // changes nothing: the figures then come one by one, and those read
    // before a failure stay as they would.
    try {
        layer.m_shapes.Preallocate(FiguresAfterCount(ar, layer.m_shapes.GetSize(), figures));
    } catch (const std::bad_alloc&) {
    }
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

// The layers read take the drawing's place.
void PutLayers(CArray<CDrawLayer>& layers) {
    g_document.ClearDocument();
    g_document.m_layers = std::move(layers);
}

// The layers are read aside: they take the drawing's place once the file
// ends, or fails to be a drawing. A read the system refuses leaves the
// drawing as it was.
void ReadOpen(CArchive& ar) {
    ReadVersion(ar);
    CArray<CDrawLayer> layers;
    layers.SetSize(0, DOCUMENT_LAYER_GROWTH);
    try {
        int count = ReadCount(ar);
        CDrawLayer scratch;
        for (int i = 0; i < count; ++i) {
            scratch.Reset();
            ReadLayerInto(ar, scratch);
            layers.Add(std::move(scratch));
        }
        ReadDocumentChunk(ar);
    } catch (const CFileException&) {
        throw;
    } catch (...) {
        PutLayers(layers);
        throw;
    }
    PutLayers(layers);
    SetModified(0);
}

void ReadAdd(CArchive& ar) {
    ReadVersion(ar);
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    if (!layer) {
        return;
    }
    int figures = layer->m_shapes.GetSize();
    CString name = layer->m_name;
    int visible = layer->m_visible;
    try {
        int layers = ReadCount(ar);
        for (int i = 0; i < layers; ++i) {
            ReadLayerInto(ar, *layer);
        }
        ReadDocumentChunk(ar);
    } catch (const CFileException&) {
        // The system refused a read: the layer as it was.
        layer->m_shapes.SetSize(figures);
        layer->m_name = name;
        layer->m_visible = visible;
        throw;
    }
    SetModified(1);
}

class VectorSink : public ByteSink {
public:
    explicit VectorSink(std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    void Put(const BYTE* bytes, size_t count) override { m_bytes.insert(m_bytes.end(), bytes, bytes + count); }

private:
    std::vector<BYTE>& m_bytes;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(CFile& file) : m_file(file) {}
    void Put(const BYTE* bytes, size_t count) override { m_file.Write(bytes, static_cast<UINT>(count)); }

private:
    CFile& m_file;
};

class WholeFileSink : public ByteSink {
public:
    explicit WholeFileSink(CWholeFileWriter& writer) : m_writer(writer) {}
    void Put(const BYTE* bytes, size_t count) override { m_writer.Write(bytes, count); }

private:
    CWholeFileWriter& m_writer;
};

void WriteDocumentTo(ByteSink& sink, const CDrawDocument& document) {
    DrawingBytes out(sink);
    WriteDocument(out, document);
    out.Finish();
}

}  // namespace

void AssembleDrawing(const CDrawDocument& document, std::vector<BYTE>& bytes) {
    bytes.clear();
    VectorSink sink(bytes);
    WriteDocumentTo(sink, document);
}

void WriteDrawingBytes(CFile& file) {
    FileSink sink(file);
    WriteDocumentTo(sink, g_document);
}

int WriteDrawing(LPCSTR path) {
    // The bytes go to a new file beside the drawing's, block by block, and
    // that file takes its place once the last is written and flushed.
    bool written = false;
    try {
        CWholeFileWriter writer;
        if (writer.Begin(path)) {
            WholeFileSink sink(writer);
            WriteDocumentTo(sink, g_document);
            written = writer.Finish();
        }
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written) {
        AfxMessageBox(kWriteFailed, MB_ICONSTOP);
        return 0;
    }
    SetModified(0);
    return 1;
}

int ReadDrawing(LPCSTR path, int add) {
    CFile file;
    CFileException error(CFileException::none, ERROR_SUCCESS);
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary, &error)) {
        // A folder is there but is no drawing; only a missing or locked file
        // counts as nothing to read. A file the system will not open is
        // there all the same: the user is told, and the drawing stays.
        DWORD attributes = ::GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            AfxMessageBox(kReadFailed, MB_ICONSTOP);
            return DRAWING_READ_DAMAGED;
        }
        switch (error.m_lOsError) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_INVALID_PARAMETER:
            case ERROR_SHARING_VIOLATION: return DRAWING_READ;
            default: AfxMessageBox(kReadFailed, MB_ICONSTOP); return DRAWING_READ_REFUSED;
        }
    }
    // A pipe or a device would be read until it ends, which it may never do.
    if (::GetFileType(file.m_hFile) != FILE_TYPE_DISK) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return DRAWING_READ_DAMAGED;
    }
    return ReadDrawingFrom(file, add);
}

int ReadDrawingFrom(CFile& file, int add) {
    try {
        CArchive ar(&file, CArchive::load, kReadBlock);
        if (add) {
            ReadAdd(ar);
        } else {
            ReadOpen(ar);
        }
    } catch (const CFileException&) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return DRAWING_READ_REFUSED;
    } catch (const CException&) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return DRAWING_READ_DAMAGED;
    } catch (const std::bad_alloc&) {
        file.Abort();
        AfxMessageBox(kReadFailed, MB_ICONSTOP);
        return DRAWING_READ_DAMAGED;
    }
    file.Abort();
    return DRAWING_READ;
}
