// The figures of one snapshot layer: shared figures in fixed-size chunks,
// the chunks and the list of them shared between snapshots, so that a
// snapshot of a layer with a few changed figures copies the chunk list and
// the chunks that hold them, and shares everything else.
#pragma once

#include <memory>
#include <vector>

class CDrawShape;

// A figure as the history keeps it: a value no one changes once made.
using CSharedShape = std::shared_ptr<const CDrawShape>;

enum { UNDO_CHUNK_SHAPES = 256 };

class CSharedShapeTable {
public:
    CSharedShapeTable() = default;
    virtual ~CSharedShapeTable() = default;
    // Copies share the chunks; an edit of either copies what it changes.
    CSharedShapeTable(const CSharedShapeTable&) = default;
    CSharedShapeTable& operator=(const CSharedShapeTable&) = default;
    CSharedShapeTable(CSharedShapeTable&&) noexcept = default;
    CSharedShapeTable& operator=(CSharedShapeTable&&) noexcept = default;

    int GetSize() const { return m_size; }
    // The figure in slot index; out_of_range outside 0 .. size - 1.
    const CSharedShape& operator[](int index) const;

    // 1 when both hold the same figures: chunks and figures that are shared
    // are the same without a look, others are compared with same.
    int SameFigures(const CSharedShapeTable& other, int (*same)(const CDrawShape&, const CDrawShape&)) const;

    // Slots past the old end are empty until Set.
    void Resize(int count);
    void Set(int index, CSharedShape shape);

private:
    using Chunk = std::vector<CSharedShape>;
    using Chunks = std::vector<std::shared_ptr<Chunk>>;

    // The chunk list, and one chunk, made this table's own before a change.
    Chunks& OwnChunks();
    Chunk& OwnChunk(int chunk);

    std::shared_ptr<Chunks> m_chunks;
    int m_size = 0;
};
