// Writes a seed corpus of real drawing files, made by the writer: empty,
// one layer, every figure kind, long strings, several layers (SeedDrawings);
// and, for the sparse reader, inputs that describe large drawings built of
// the same records: a million layers, a layer of a million figures, a
// figure of half a million points.
#include "fuzz/SeedDrawings.h"
#include "fuzz/SparseDrawingFile.h"
#include "model/Document.h"
#include "model/DrawingFile.h"
#include "model/DrawingFormat.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Counts that the sparse reader's files (16 MiB at most) hold in part
// (layers, figures: those that are there are read, then the file ends) and
// whole (points: a figure whose points the file cannot hold fails at once).
constexpr uint32_t kRepeats = 1000000;
constexpr uint32_t kPoints = 500000;

std::string Bytes() {
    std::vector<BYTE> bytes;
    AssembleDrawing(g_document, bytes);
    return std::string(bytes.begin(), bytes.end());
}

void StoreCount(std::string& bytes, size_t offset, uint32_t count) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(count >> (8 * i));
    }
}

// The drawing made with one and with two of a record, the record found
// where the two differ: the input that repeats it count times, the count
// word at countOffset set to match.
std::string Repeating(const std::string& once, const std::string& twice, size_t at, size_t countOffset,
                      uint32_t count) {
    size_t record = twice.size() - once.size();
    std::string prefix = once.substr(0, at);
    StoreCount(prefix, countOffset, count);
    return SparseDrawingFile::Describe(prefix, once.substr(at, record), once.substr(at + record), count);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return (file ? std::fclose(file) == 0 : false) && written;
}

bool WriteSparseSeeds(const std::string& folder) {
    const size_t kHead = GDT_RECORD_HEAD_SIZE;
    SeedDrawings()[2].make();  // every kind: one layer of six figures
    CDrawLayer& layer = g_document.m_layers[0];
    // A layer of one area of one point, then of two figures, then of one of two points.
    CDrawShape area = layer.m_shapes[4];
    area.m_points.SetSize(1);
    layer.m_shapes.RemoveAll();
    layer.m_shapes.Add(area);
    std::string one = Bytes();
    layer.m_shapes.Add(area);
    std::string twoFigures = Bytes();
    layer.m_shapes.RemoveAt(1);
    CShapePoint point = layer.m_shapes[0].m_points[0];
    layer.m_shapes[0].m_points.Add(point);
    std::string twoPoints = Bytes();
    layer.m_shapes[0].m_points.SetSize(1);
    // The second layer a copy of the first (adding one moves the first).
    CDrawLayer copy = layer;
    g_document.m_layers.Add(copy);
    std::string twoLayers = Bytes();
    // The records: layers after the document's head, figures after the
    // layer's, points after the figure's.
    struct Seed {
        const char* name;
        std::string input;
    } seeds[] = {
        {"million-layers", Repeating(one, twoLayers, kHead, GDT_WORD_SIZE, kRepeats)},
        {"million-figures", Repeating(one, twoFigures, 2 * kHead, kHead + GDT_WORD_SIZE, kRepeats)},
        {"many-points", Repeating(one, twoPoints, 3 * kHead, 2 * kHead + GDT_WORD_SIZE, kPoints)},
    };
    for (const Seed& seed : seeds) {
        if (!WriteFile(folder + "/" + seed.name + ".sparse", seed.input)) {
            std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", seed.name);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    for (const SeedDrawing& seed : SeedDrawings()) {
        seed.make();
        std::string path = folder + "/" + seed.name + ".gdt";
        if (!WriteDrawing(path.c_str())) {
            std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return WriteSparseSeeds(folder) ? 0 : 1;
}
