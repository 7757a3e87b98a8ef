#include "model/Undo.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

CUndoHistory g_undo;

namespace {

void (*g_pushHandler)() = nullptr;

void Restore(int index) {
    g_undo.m_snapshots[index].RestoreInto(g_document);
    AnnounceLayersReplaced();
}

#ifdef VELMORA_CHECK_UNDO
// A write that reached a figure past its array's log would leave the
// snapshot holding an older figure. Outside the tests the snapshot is taken
// again with every figure looked at, so that the user's undo stays right;
// the tests (VELMORA_STRICT_CHECKS set) stop where it shows.
void CheckTaken(CUndoSnapshot& taken) {
    int layer = -1, figure = -1;
    if (taken.Matches(g_document, &layer, &figure)) {
        return;
    }
    std::fprintf(stderr, "undo: the snapshot differs from the live drawing at layer %d, figure %d\n", layer, figure);
    if (std::getenv("VELMORA_STRICT_CHECKS")) {
        std::abort();
    }
    for (int l = 0; l < g_document.m_layers.GetSize(); ++l) {
        g_document.m_layers[l].m_shapes.NoteWrittenFrom(0);
    }
    taken.Take(g_document);
}
#endif

}  // namespace

void SetPushUndoHandler(void (*handler)()) { g_pushHandler = handler; }

void PushUndo() {
    if (g_pushHandler) {
        g_pushHandler();
    }
    // Taken in place, so that the snapshot's figure tables are not copied
    // once more into the array.
    CUndoSnapshot taken;
    taken.Take(g_document);
#ifdef VELMORA_CHECK_UNDO
    CheckTaken(taken);
#endif
    int index = g_undo.m_snapshots.Add(CUndoSnapshot());
    g_undo.m_snapshots[index] = std::move(taken);
    if (g_undo.m_snapshots.GetSize() > UNDO_MAX_SNAPSHOTS) {
        g_undo.m_snapshots.RemoveAt(0);
    }
    g_undo.m_position = g_undo.m_snapshots.GetSize();
}

void PushUndoBeforeChanging(const CDrawShape& figure) {
    PushUndo();
    NoteFigureWritten(figure);
}

void NoteFigureWritten(const CDrawShape& figure) {
    std::less<const CDrawShape*> before;
    for (int l = 0; l < g_document.m_layers.GetSize(); ++l) {
        CShapeArray& shapes = g_document.m_layers[l].m_shapes;
        const CDrawShape* first = std::as_const(shapes).GetData();
        if (first && !before(&figure, first) && before(&figure, first + shapes.GetSize())) {
            shapes.NoteWritten(static_cast<int>(&figure - first));
            return;
        }
    }
}

void Undo() {
    if (g_undo.m_position == g_undo.m_snapshots.GetSize()) {
        PushUndo();
        --g_undo.m_position;
    }
    if (g_undo.m_position - 1 < 0 || g_undo.m_snapshots.GetSize() == 0) {
        return;
    }
    --g_undo.m_position;
    Restore(g_undo.m_position);
}

void Redo() {
    int count = g_undo.m_snapshots.GetSize();
    if (count == 0 || g_undo.m_position + 1 > count - 1) {
        return;
    }
    ++g_undo.m_position;
    Restore(g_undo.m_position);
}
