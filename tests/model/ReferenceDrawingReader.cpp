// The drawing file read the long way: every field through the archive's
// own operators, one at a time, the file in blocks as large as the
// reader's. The file's reader once worked so; the tests hold what it reads
// (and where it fails) against the reader's.
#include "ReferenceDrawingReader.h"

#include "model/Document.h"
#include "model/DrawingFormat.h"

#include <new>
#include <utility>

namespace {

const char kReadFailed[] = "ファイルの読み込み中にエラーが発生したため,読み込みに失敗しました.";
const int kReadBlock = 1 << 20;

[[noreturn]] void Corrupt() { throw CArchiveException(CArchiveException::badSchema); }

void ReadVersion(CArchive& ar) {
    int version;
    ar >> version;
    if (version > GDT_RECORD_VERSION) {
        Corrupt();
    }
}

// A count from the file, none when negative. Records are read one by one
// and kept as each is complete, so a count larger than the file holds
// still gives the records that are there; it never sizes an allocation.
int ReadCount(CArchive& ar) {
    int count;
    ar >> count;
    return count < 0 ? 0 : count;
}

// The end of the chunk whose length is read here. A chunk that runs past
// the end of the file still gives the fields that are there; skipping to
// its end then fails. A negative length ends the chunk where it starts:
// the fields read take the reader past it, and it goes on from there.
ULONGLONG ReadChunkStart(CArchive& ar) {
    int length;
    ar >> length;
    return ar.GetPosition() + static_cast<ULONGLONG>(length < 0 ? 0 : length);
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

int ReadDrawingByFields(LPCSTR path, int add) {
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
