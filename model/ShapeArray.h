// A layer's figures: the growable array of CArray, which also keeps, for
// the undo history, which slots may have been written since the last
// snapshot. Every way to reach a figure for writing (operator[], ElementAt,
// SetAt, GetData, adding, inserting, removing, resizing) notes the slots it
// hands out, so that a snapshot looks at those figures only. Read through
// a const array to look without noting anything.
#pragma once

#include "model/Shape.h"
#include "model/UndoShapeTable.h"

#include <climits>
#include <vector>

// Slots that may have been written: a list, and a first slot from which on
// every slot may differ (after an insert, a removal or a resize).
struct CShapeSlotLog {
    std::vector<int> m_slots;
    int m_from = INT_MAX;
};

// What the undo history knows of a layer's figures. Kept by the array's
// own accessors and by the history (model/UndoSnapshot.cpp); nothing else
// writes it.
struct CShapeChanges {
    // The figures as the last snapshot took them (or restored them).
    CSharedShapeTable m_taken;
    // Slots handed out for writing since that snapshot.
    CShapeSlotLog m_now;
    // Slots the history looks at once more: those handed out before the
    // last snapshot and those it found changed, since whoever holds the
    // figure may write it after the snapshot (an edit that takes its
    // snapshot first, then changes the figure).
    CShapeSlotLog m_again;
};

class CShapeArray : public CArray<CDrawShape> {
public:
    using Base = CArray<CDrawShape>;

    CShapeArray() = default;
    ~CShapeArray() override = default;
    // A copy holds the same figures, so it keeps what the history knows.
    CShapeArray(const CShapeArray&) = default;
    CShapeArray& operator=(const CShapeArray&) = default;
    CShapeArray(CShapeArray&&) noexcept = default;
    CShapeArray& operator=(CShapeArray&&) noexcept = default;

    const CDrawShape& operator[](int index) const { return Base::GetAt(index); }
    CDrawShape& operator[](int index) { return ElementAt(index); }
    CDrawShape& ElementAt(int index) {
        CDrawShape& shape = Base::ElementAt(index);
        NoteWritten(index);
        return shape;
    }
    void SetAt(int index, const CDrawShape& value) {
        Base::SetAt(index, value);
        NoteWritten(index);
    }
    const CDrawShape* GetData() const { return Base::GetData(); }
    CDrawShape* GetData() {
        NoteWrittenFrom(0);
        return Base::GetData();
    }

    int Add(const CDrawShape& value) {
        int index = Base::Add(value);
        NoteWritten(index);
        return index;
    }
    int Add(CDrawShape&& value) {
        int index = Base::Add(std::move(value));
        NoteWritten(index);
        return index;
    }
    void InsertAt(int index, const CDrawShape& value, int count = 1) {
        if (index >= 0 && count > 0) {
            NoteWrittenFrom(index < GetSize() ? index : GetSize());
        }
        Base::InsertAt(index, value, count);
    }
    void RemoveAt(int index, int count = 1) {
        if (index >= 0 && count > 0 && index + count <= GetSize()) {
            NoteWrittenFrom(index);
        }
        Base::RemoveAt(index, count);
    }
    void SetSize(int newSize, int growBy = -1) {
        NoteWrittenFrom(newSize < GetSize() ? (newSize < 0 ? 0 : newSize) : GetSize());
        Base::SetSize(newSize, growBy);
    }
    void RemoveAll() {
        NoteWrittenFrom(0);
        Base::RemoveAll();
    }
    void Copy(const Base& other) {
        NoteWrittenFrom(0);
        Base::Copy(other);
    }

    // The figure in slot index may have been written (an out-of-range slot
    // is ignored when the history looks).
    void NoteWritten(int index);
    // Every figure from slot index on may have been written.
    void NoteWrittenFrom(int index);

    CShapeChanges m_changes;
};

// A figure handed to the draw, which leaves its screen caches on it and
// corrects a negative pen width: the array notes the figure written only
// when one of those differs once the draw is done, so a repaint of an
// unchanged drawing gives the history nothing to look at.
class CDrawnShape {
public:
    CDrawnShape(CShapeArray& shapes, int index);
    ~CDrawnShape();
    CDrawnShape(const CDrawnShape&) = delete;
    CDrawnShape& operator=(const CDrawnShape&) = delete;

    CDrawShape& Shape() { return m_shape; }

    // The fields a draw writes, compared as one block.
    struct Fields {
        int screenX;
        int screenY;
        RECT screenRect;
        RECT textRect;
        LineFillAttr lineFill;
    };

private:
    CShapeArray& m_shapes;
    int m_index;
    CDrawShape& m_shape;
    Fields m_before;
};
