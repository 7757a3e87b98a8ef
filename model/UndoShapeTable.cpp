/*
 * Keeps a snapshot's figures in chunks that tables share until one of them is edited. Resize and
 * Set reach storage through OwnChunks and OwnChunk, which clone what another table still holds
 * before it is written. Comparison uses the same sharing to skip identical parts.
 */
#include "model/UndoShapeTable.h"

#include <algorithm>
#include <stdexcept>

const CSharedShape& CSharedShapeTable::operator[](int index) const {
    if (index < 0 || index >= m_size) {
        throw std::out_of_range("CSharedShapeTable");
    }
    return (*(*m_chunks)[static_cast<size_t>(index / UNDO_CHUNK_SHAPES)])[static_cast<size_t>(index % UNDO_CHUNK_SHAPES)];
}

CSharedShapeTable::Chunks& CSharedShapeTable::OwnChunks() {
    if (!m_chunks) {
        m_chunks = std::make_shared<Chunks>();
    } else if (m_chunks.use_count() > 1) {
        m_chunks = std::make_shared<Chunks>(*m_chunks);
    }
    return *m_chunks;
}

CSharedShapeTable::Chunk& CSharedShapeTable::OwnChunk(int chunk) {
    // The list must be made private first: cloning it raises each chunk's use count, so a chunk
    // reachable from another table shows more than 1 below.
    std::shared_ptr<Chunk>& held = OwnChunks()[static_cast<size_t>(chunk)];
    if (held.use_count() > 1) {
        held = std::make_shared<Chunk>(*held);
    }
    return *held;
}

void CSharedShapeTable::Resize(int count) {
    count = std::max(count, 0);
    if (count == m_size) {
        return;
    }
    // Rounds up: 600 figures need 3 chunks, the last holding 88.
    int chunks = (count + UNDO_CHUNK_SHAPES - 1) / UNDO_CHUNK_SHAPES;
    int kept = static_cast<int>(m_chunks ? m_chunks->size() : 0);
    OwnChunks().resize(static_cast<size_t>(chunks));
    // Only the last chunk of either size is partly filled.
    for (int c = std::max(std::min(kept, chunks) - 1, 0); c < chunks; ++c) {
        // Growing from 300 to 600 starts at chunk 1, widens it from 44 to 256, then makes chunk 2
        // with 88.
        size_t wanted = static_cast<size_t>(std::min<int>(UNDO_CHUNK_SHAPES, count - c * UNDO_CHUNK_SHAPES));
        std::shared_ptr<Chunk>& held = (*m_chunks)[static_cast<size_t>(c)];
        if (!held) {
            held = std::make_shared<Chunk>(wanted);
        } else if (held->size() != wanted) {
            OwnChunk(c).resize(wanted);
        }
    }
    m_size = count;
}

void CSharedShapeTable::Set(int index, CSharedShape shape) {
    if (index < 0 || index >= m_size) {
        throw std::out_of_range("CSharedShapeTable");
    }
    OwnChunk(index / UNDO_CHUNK_SHAPES)[static_cast<size_t>(index % UNDO_CHUNK_SHAPES)] = std::move(shape);
}

int CSharedShapeTable::SameFigures(const CSharedShapeTable& other,
                                   int (*same)(const CDrawShape&, const CDrawShape&)) const {
    if (m_size != other.m_size) {
        return 0;
    }
    if (m_size == 0 || m_chunks == other.m_chunks) {
        return 1;
    }
    // Equal nonzero sizes mean both lists exist and their chunks match in number and length.
    for (size_t c = 0; c < m_chunks->size(); ++c) {
        const std::shared_ptr<Chunk>& mine = (*m_chunks)[c];
        const std::shared_ptr<Chunk>& theirs = (*other.m_chunks)[c];
        if (mine == theirs) {
            continue;
        }
        for (size_t i = 0; i < mine->size(); ++i) {
            const CSharedShape& a = (*mine)[i];
            const CSharedShape& b = (*theirs)[i];
            // Two empty slots compare equal as pointers; same is never called with an empty one.
            if (a != b && (!a || !b || !same(*a, *b))) {
                return 0;
            }
        }
    }
    return 1;
}
