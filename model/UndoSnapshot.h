// One state of the undo history: the layers of a drawing with their figures
// and the current layer. Figures are held as shared values that no one
// changes once made (model/UndoShapeTable.h), so snapshots that hold the
// same figure hold it once, and dropping a snapshot frees only the figures
// no other snapshot holds.
#pragma once

#include "model/Document.h"

#include <vector>

// A snapshot layer's figures, read only.
class CUndoShapes {
public:
    CUndoShapes() = default;
    virtual ~CUndoShapes() = default;
    CUndoShapes(const CUndoShapes&) = default;
    CUndoShapes& operator=(const CUndoShapes&) = default;
    CUndoShapes(CUndoShapes&&) noexcept = default;
    CUndoShapes& operator=(CUndoShapes&&) noexcept = default;

    int GetSize() const { return m_items.GetSize(); }
    const CDrawShape& operator[](int index) const { return *m_items[index]; }

    CSharedShapeTable m_items;
};

class CUndoLayer {
public:
    CUndoLayer() = default;
    virtual ~CUndoLayer() = default;
    CUndoLayer(const CUndoLayer&) = default;
    CUndoLayer& operator=(const CUndoLayer&) = default;
    CUndoLayer(CUndoLayer&&) noexcept = default;
    CUndoLayer& operator=(CUndoLayer&&) noexcept = default;

    int m_inUse = 1;
    CString m_name;
    int m_visible = 1;
    int m_shapeGrowth = LAYER_SHAPE_GROWTH;  // the live array's growth step
    CUndoShapes m_shapes;
};

class CUndoSnapshot {
public:
    CUndoSnapshot() = default;
    virtual ~CUndoSnapshot() = default;
    // Copying a snapshot shares its figures; the history moves snapshots.
    CUndoSnapshot(const CUndoSnapshot&) = default;
    CUndoSnapshot& operator=(const CUndoSnapshot&) = default;
    CUndoSnapshot(CUndoSnapshot&&) noexcept = default;
    CUndoSnapshot& operator=(CUndoSnapshot&&) noexcept = default;

    // Takes the state of a drawing. Each layer starts from the figures its
    // last snapshot took and looks only at the slots its array noted as
    // written since (model/ShapeArray.h): a figure that still equals the
    // one taken is shared with it, every other one is copied.
    void Take(CDrawDocument& document);
    // Replaces the document's layers and current layer by copies of this
    // state; its clipboard is emptied, as a document copy leaves it.
    void RestoreInto(CDrawDocument& document) const;
    // 1 when the document's layers hold exactly this state's figures (every
    // field SameFigureCopy compares); else 0, with the first differing layer
    // and figure (-1 for a differing figure count) in *layer and *figure.
    int Matches(const CDrawDocument& document, int* layer, int* figure) const;

    // 1 when both hold the same drawing: what its file stores of layers and
    // figures, the layers' visibility, and the file name. The current layer,
    // the selection and what the screen keeps on a figure are no change of
    // the drawing. Figures both share are not looked at, so two snapshots
    // taken one after the other compare at the cost of what changed.
    int SameState(const CUndoSnapshot& other) const;

    std::vector<CUndoLayer> m_layers;
    int m_current = -1;
    // The file the drawing belonged to (see SetDrawingFileHandlers).
    CString m_dataFile;
};

// 1 when every field a figure copy carries is the same in both (numbers
// compared bit for bit); the 3D cache and the font metrics, which a copy
// never carries, are not looked at.
int SameFigureCopy(const CDrawShape& a, const CDrawShape& b);
