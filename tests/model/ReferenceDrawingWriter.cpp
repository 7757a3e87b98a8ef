// The drawing file's bytes written the long way: every field through the
// archive, every chunk length patched with a seek in the file. The file's
// writer once worked so; the tests hold its bytes against the writer's.
#include "ReferenceDrawingWriter.h"

#include "model/Document.h"
#include "model/DrawingFormat.h"

namespace {

// A chunk whose length word is patched once its contents are written.
class ChunkWriter {
public:
    explicit ChunkWriter(CArchive& ar) : m_ar(ar) {
        // The archive buffers its output, so without the flush the file position would lag behind
        // what has been written. The zero then holds the place of the length word.
        m_ar.Flush();
        m_lengthAt = m_ar.GetFile()->GetPosition();
        m_ar << 0;
    }
    // The length leaves out its own word. In a drawing with one empty layer under the default
    // name, the layer's length word is at 16 and its contents end at 32, so 32 - 16 - 4 = 12 is
    // stored, low byte first.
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
        // Back to the end, or the next record would overwrite the chunk just closed.
        file->Seek(static_cast<LONGLONG>(end), CFile::begin);
    }

private:
    CArchive& m_ar;
    // File offset of the length word. Each nested chunk keeps its own, and an inner chunk must end
    // before the outer one.
    ULONGLONG m_lengthAt;
};

void WritePoint(CArchive& ar, const CShapePoint& point) {
    // Two doubles have a fixed size, so the length is a constant and needs no patching.
    ar << GDT_RECORD_VERSION << GDT_POINT_CHUNK << point.m_lat << point.m_lon;
}

void WriteFont(CArchive& ar, const CFontAttr& font) {
    ar << GDT_RECORD_VERSION;
    ChunkWriter chunk(ar);
    // The face makes the length vary: "abc" gives ten words, a one-byte prefix and three
    // characters, 44 bytes.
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
    // Written before the text chunk ends, so the text's length covers the whole font record.
    WriteFont(ar, text.m_font);
    chunk.End();
}

void WriteLineFill(CArchive& ar, const LineFillAttr& attr) {
    ar << GDT_RECORD_VERSION << GDT_LINEFILL_CHUNK << static_cast<DWORD>(attr.lineColor)
       << static_cast<DWORD>(attr.fillColor) << attr.lineStyle << attr.lineWidth << attr.fillPattern;
}

// Must apply the same m_inUse test as the loops that write the records, because the count goes out
// ahead of them and tells a reader how many follow.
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
    // The chunk opens after the points, so its length does not include them; the text and
    // line-and-fill records do lie inside it.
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
    // The layer's name and visibility follow its figures, so a file cut among the figures has
    // neither.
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
    // The document has no fields of its own, so this writes a zero length. An empty drawing is
    // therefore 12 bytes: version, count 0, length 0.
    ChunkWriter chunk(ar);
    chunk.End();
}

}  // namespace

void WriteDrawingByFields(CFile& file, const CDrawDocument& document) {
    CArchive ar(&file, CArchive::store);
    WriteDocument(ar, document);
    // Flushes what is still buffered into the file; the CFile itself stays open for the caller.
    ar.Close();
}
