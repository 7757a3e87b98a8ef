/*
 * Keeps the drawing's layers, its current layer index and its clipboard consistent while layers
 * are added, deleted, moved or cleared. Layers are held by value in an array, so pointers to them
 * go stale when the array changes; operations that remove or reorder layers finish their work on
 * the array and index first and then call the installed handler, which lets other code drop such
 * pointers. A second handler reports changes that the layer list shows. A current index of -1
 * stands for no layer chosen yet, and GetCurrentLayer resolves it on demand.
 */
#include "model/Document.h"

#include <utility>

CDrawDocument g_document;

namespace {
int g_modified = 0;
void (*g_layersReplaced)() = nullptr;
void (*g_layerListChanged)() = nullptr;

void AnnounceLayerListChanged() {
    if (g_layerListChanged) {
        g_layerListChanged();
    }
}
}  // namespace

int IsModified() { return g_modified; }

void SetLayersReplacedHandler(void (*handler)()) { g_layersReplaced = handler; }

void SetLayerListChangedHandler(void (*handler)()) { g_layerListChanged = handler; }

void AnnounceLayersReplaced() {
    if (g_layersReplaced) {
        g_layersReplaced();
    }
}

// Takes 0 as well as 1: edits pass 1, while a completed save or open passes 0.
int SetModified(int modified) {
    g_modified = modified;
    return modified;
}

CDrawLayer::CDrawLayer() { Reset(); }

void CDrawLayer::Reset() {
    m_name.Empty();
    m_inUse = 1;
    m_visible = 1;
    m_shapes.RemoveAll();
    // A size of 0 with a second argument only sets the growth step. Reset also makes a layer
    // reusable after its contents were moved out, as the file reader does with its scratch layer.
    m_shapes.SetSize(0, LAYER_SHAPE_GROWTH);
}

CDrawShape* CDrawLayer::GetShape(int index) {
    if (index < 0 || index >= m_shapes.GetSize()) {
        return nullptr;
    }
    return &m_shapes[index];
}

const CDrawShape* CDrawLayer::GetShape(int index) const {
    if (index < 0 || index >= m_shapes.GetSize()) {
        return nullptr;
    }
    return &m_shapes[index];
}

void CDrawLayer::SetVisible(int visible) {
    // Compared before the store; the announcement comes after it, so the handler sees the new
    // flag.
    int changed = m_visible != visible;
    m_visible = visible;
    if (changed) {
        AnnounceLayerListChanged();
    }
}

CDrawDocument::CDrawDocument() : m_current(-1) {
    m_layers.SetSize(0, DOCUMENT_LAYER_GROWTH);
    m_clipboard.SetSize(0, CLIPBOARD_GROWTH);
}

CDrawDocument::CDrawDocument(const CDrawDocument& other) : CDrawDocument() { *this = other; }

CDrawDocument& CDrawDocument::operator=(const CDrawDocument& other) {
    // Without this test, assigning a document to itself would empty its own clipboard below.
    if (this == &other) {
        return *this;
    }
    m_layers.Copy(other.m_layers);
    m_current = other.m_current;
    ClearClipboard();
    return *this;
}

CDrawDocument::CDrawDocument(CDrawDocument&& other) noexcept
    : m_layers(std::move(other.m_layers)), m_clipboard(std::move(other.m_clipboard)), m_current(other.m_current) {}

CDrawDocument& CDrawDocument::operator=(CDrawDocument&& other) noexcept {
    m_layers = std::move(other.m_layers);
    m_clipboard = std::move(other.m_clipboard);
    m_current = other.m_current;
    return *this;
}

CDrawLayer* CDrawDocument::AppendNumberedLayer() {
    CDrawLayer layer;
    // The number comes from the count, so names can repeat: with #1, #2 and #3, deleting #2 leaves
    // two layers and the next one is #3 again.
    layer.m_name.Format("新規 #%d", m_layers.GetSize() + 1);
    int index = m_layers.Add(layer);
    m_current = index;
    return &m_layers[index];
}

CDrawLayer* CDrawDocument::GetCurrentLayer(int create) {
    // Layers without a current one occur after a file is opened: ClearDocument sets -1 and the
    // layers are moved in afterwards. The first layer is then chosen, even with create 0.
    if (m_current < 0 && m_layers.GetSize() > 0) {
        m_current = 0;
    }
    if (m_current < 0) {
        if (!create) {
            return nullptr;
        }
        AppendNumberedLayer();
        SetModified(1);
        AnnounceLayerListChanged();
    }
    if (m_current >= m_layers.GetSize()) {
        return nullptr;
    }
    return &m_layers[m_current];
}

CDrawLayer* CDrawDocument::AddLayer() {
    CDrawLayer* layer = AppendNumberedLayer();
    SetModified(1);
    return layer;
}

void CDrawDocument::SetCurrentLayer(int index) {
    if (m_layers.GetSize() == 0 || index < 0 || index >= m_layers.GetSize()) {
        return;
    }
    m_current = index;
    SetModified(1);
    AnnounceLayerListChanged();
}

void CDrawDocument::DeleteLayer(int index) {
    if (index < 0 || index >= m_layers.GetSize()) {
        return;
    }
    m_layers.RemoveAt(index);
    // Keeps the same layer current when one before it goes: with current 2, deleting layer 0 makes
    // it 1. If the current layer itself goes, the one that moves into its place becomes current.
    if (index < m_current) {
        --m_current;
    }
    // The current layer was the last one. GetCurrentLayer then picks the first layer, or makes a
    // new one if the list is empty.
    if (m_current > m_layers.GetUpperBound()) {
        m_current = -1;
        GetCurrentLayer(1);
    }
    for (int i = 0; i < m_layers.GetSize(); ++i) {
        m_layers[i].ClearSelection();
    }
    AnnounceLayersReplaced();
    SetModified(1);
}

void CDrawDocument::MoveLayer(int from, int to) {
    int count = m_layers.GetSize();
    if (from == to || from < 0 || from >= count || to < 0 || to > count) {
        return;
    }
    // Copied out first, since the insertion shifts the elements and may move the whole array. The
    // position to is counted before the move, and the layer count appends.
    CDrawLayer copy = m_layers[from];
    m_layers.InsertAt(to, copy);
    if (m_current >= to) {
        ++m_current;
    }
    // The original has moved up by one if the copy went in before it. For A B C with from 0 and to
    // 2, the list becomes A B A C, slot 0 is removed and B A C remains; if A was current, the
    // index becomes to - 1 = 1.
    int removed = to < from ? from + 1 : from;
    m_layers.RemoveAt(removed);
    if (m_current == removed) {
        m_current = to < from ? to : to - 1;
    } else if (m_current > removed) {
        --m_current;
    }
    AnnounceLayersReplaced();
    SetModified(1);
}

void CDrawDocument::ClearDocument() {
    m_layers.RemoveAll();
    m_layers.SetSize(0, DOCUMENT_LAYER_GROWTH);
    ClearClipboard();
    m_current = -1;
    // The modified flag is left to the caller.
    AnnounceLayersReplaced();
}

void CDrawDocument::ClearClipboard() {
    m_clipboard.RemoveAll();
    m_clipboard.SetSize(0, CLIPBOARD_GROWTH);
}

// Adds to what is already there, so several figures can be collected; ClearClipboard starts
// afresh.
void CDrawDocument::CopyToClipboard(const CDrawShape& shape) { m_clipboard.Add(shape); }

// Clearing the selection (also when layers are deleted); the rest of the
// selection is interact/'s.
int CDrawLayer::ClearSelection() {
    int changed = 0;
    // Looked at through the const array: only a changed figure is written.
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        const CDrawShape& shape = std::as_const(m_shapes)[i];
        // Deleted figures keep their slots, so they are passed over here.
        if (shape.m_inUse && shape.m_selected) {
            m_shapes[i].m_selected = 0;
            changed = 1;
        }
    }
    return changed;
}
