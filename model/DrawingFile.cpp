#include "model/DrawingFile.h"

#include "model/Document.h"
#include "model/DrawingFormat.h"
#include "model/WholeFileWrite.h"

#include <new>

namespace {

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const char kWriteFailed[] = "ファイルの出力中にエラーが発生したため,書き込みに失敗しました.";

[[noreturn]] void Corrupt() { throw CArchiveException(CArchiveException::badSchema); }

// ---- writing ----

// A chunk whose length word is patched once its contents are written.
class ChunkWriter {
public:
    explicit ChunkWriter(CArchive& ar) : m_ar(ar) {
        m_ar.Flush();
        m_lengthAt = m_ar.GetFile()->GetPosition();
        m_ar << 0;
    }
    void End() {
        m_ar.Flush();
        CFile* file = m_ar.GetFile();
        ULONGLONG end = file->GetPosition();
        BYTE length[GDT_WORD_SIZE];
        DWORD value = static_cast<DWORD>(end - m_lengthAt - GDT_WORD_SIZE);
        for (int i = 0; i < GDT_WORD_SIZE; ++i) {
            length[i] = static_cast<BYTE>(value >> (8 * i));
        }
        file->Seek(static_cast<LONGLONG>(m_lengthAt), CFile::begin);
        file->Write(length, GDT_WORD_SIZE);
        file->Seek(static_cast<LONGLONG>(end), CFile::begin);
    }

private:
    CArchive& m_ar;
    ULONGLONG m_lengthAt;
};

void WritePoint(CArchive& ar, const CShapePoint& point) {
    ar << GDT_RECORD_VERSION << GDT_POINT_CHUNK << point.m_lat << point.m_lon;
}

void WriteFont(CArchive& ar, const CFontAttr& font) {
    ar << GDT_RECORD_VERSION;
    ChunkWriter chunk(ar);
    ar << font.m_vertical << font.m_size << font.m_outline << font.m_bold << font.m_italic << font.m_underline
       << font.m_charSpacing << font.m_lineSpacing << font.m_face << static_cast<DWORD>(font.m_textColor)
       << static_cast<DWORD>(font.m_outlineColor);
    chunk.End();
}

void WriteText(CArchive& ar, const CTextAttr& text) {
    ar << GDT_RECORD_VERSION;
    ChunkWriter chunk(ar);
    ar << text.m_text << text.m_reservedText << text.m_showLeader << text.m_showFrame << text.m_boxWidth
       << text.m_boxHeight << text.m_marginLeft << text.m_marginTop << text.m_marginRight << text.m_marginBottom;
    WriteFont(ar, text.m_font);
    chunk.End();
}

void WriteLineFill(CArchive& ar, const LineFillAttr& attr) {
    ar << GDT_RECORD_VERSION << GDT_LINEFILL_CHUNK << static_cast<DWORD>(attr.lineColor)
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

void WriteShape(CArchive& ar, const CDrawShape& shape) {
    ar << GDT_RECORD_VERSION << CountInUse(shape.m_points);
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        if (shape.m_points[i].m_inUse) {
            WritePoint(ar, shape.m_points[i]);
        }
    }
    ChunkWriter chunk(ar);
    ar << shape.m_name << shape.m_reservedText << shape.m_centerLat << shape.m_centerLon << shape.m_auxLat
       << shape.m_auxLon << shape.m_kind << shape.m_reserved;
    WriteText(ar, shape.m_textAttr);
    WriteLineFill(ar, shape.m_lineFill);
    chunk.End();
}

void WriteLayer(CArchive& ar, const CDrawLayer& layer) {
    ar << GDT_RECORD_VERSION << CountInUse(layer.m_shapes);
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        if (layer.m_shapes[i].m_inUse) {
            WriteShape(ar, layer.m_shapes[i]);
        }
    }
    ChunkWriter chunk(ar);
    ar << layer.m_name << layer.m_visible;
    chunk.End();
}

void WriteDocument(CArchive& ar, const CDrawDocument& document) {
    ar << GDT_RECORD_VERSION << CountInUse(document.m_layers);
    for (int i = 0; i < document.m_layers.GetSize(); ++i) {
        if (document.m_layers[i].m_inUse) {
            WriteLayer(ar, document.m_layers[i]);
        }
    }
    ChunkWriter chunk(ar);
    chunk.End();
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
    CShapePoint point;
    for (int i = 0; i < points; ++i) {
        ReadPoint(ar, point);
        point.m_index = i;
        shape.m_points.Add(point);
        shape.GrowBounds(point.m_lat, point.m_lon);
    }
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
        layer.m_shapes.Add(scratch);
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
        g_document.m_layers.Add(scratch);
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

void WriteDrawingBytes(CFile& file) {
    CArchive ar(&file, CArchive::store);
    WriteDocument(ar, g_document);
    ar.Close();
}

int WriteDrawing(LPCSTR path) {
    // The whole file is put together in memory, so chunk lengths are patched
    // there and the disk sees one sequential write.
    CMemFile memory;
    try {
        WriteDrawingBytes(memory);
    } catch (const CException&) {
        AfxMessageBox(kWriteFailed, MB_ICONSTOP);
        return 0;
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kWriteFailed, MB_ICONSTOP);
        return 0;
    }
    if (!WriteWholeFile(path, memory.Bytes())) {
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
        CArchive ar(&file, CArchive::load);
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
