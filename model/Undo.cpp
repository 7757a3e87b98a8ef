#include "model/Undo.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

CUndoHistory g_undo;

namespace {

void (*g_pushHandler)() = nullptr;
CString (*g_readDrawingFile)() = nullptr;
void (*g_writeDrawingFile)(LPCSTR) = nullptr;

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

// The live drawing as a snapshot.
CUndoSnapshot TakeLive() {
    CUndoSnapshot taken;
    taken.Take(g_document);
#ifdef VELMORA_CHECK_UNDO
    CheckTaken(taken);
#endif
    if (g_readDrawingFile) {
        taken.m_dataFile = g_readDrawingFile();
    }
    return taken;
}

// Appends a state; the oldest goes when there are too many.
void Append(CUndoSnapshot&& state) {
    int index = g_undo.m_snapshots.Add(CUndoSnapshot());
    g_undo.m_snapshots[index] = std::move(state);
    if (g_undo.m_snapshots.GetSize() > UNDO_MAX_SNAPSHOTS) {
        g_undo.m_snapshots.RemoveAt(0);
    }
    g_undo.m_position = g_undo.m_snapshots.GetSize();
}

// Back in the list the live drawing is the state at the position, unless a
// change that takes no snapshot came since. Such a change is kept as a
// change with a snapshot is: the state before it is appended (unless it is
// the last already) and the position passes the end, where no snapshot
// holds the live drawing yet.
void KeepUnrecordedChange() {
    int position = g_undo.m_position;
    int count = g_undo.m_snapshots.GetSize();
    if (position >= count || TakeLive().SameState(g_undo.m_snapshots[position])) {
        return;
    }
    if (position < count - 1) {
        CUndoSnapshot before = g_undo.m_snapshots[position];
        Append(std::move(before));
    }
    g_undo.m_position = g_undo.m_snapshots.GetSize();
}

// Replaces the live drawing, which is the state at from, by the state at to.
void Restore(int from, int to) {
    const CUndoSnapshot& state = g_undo.m_snapshots[to];
    int changed = !state.SameState(g_undo.m_snapshots[from]);
    state.RestoreInto(g_document);
    if (g_writeDrawingFile) {
        g_writeDrawingFile(state.m_dataFile);
    }
    AnnounceLayersReplaced();
    if (changed) {
        SetModified(1);
    }
}

}  // namespace

void SetDrawingFileHandlers(CString (*read)(), void (*write)(LPCSTR path)) {
    g_readDrawingFile = read;
    g_writeDrawingFile = write;
}

void SetPushUndoHandler(void (*handler)()) { g_pushHandler = handler; }

void PushUndo() {
    if (g_pushHandler) {
        g_pushHandler();
    }
    Append(TakeLive());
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
    KeepUnrecordedChange();
    if (g_undo.m_position == g_undo.m_snapshots.GetSize()) {
        PushUndo();
        --g_undo.m_position;
    }
    if (g_undo.m_position - 1 < 0 || g_undo.m_snapshots.GetSize() == 0) {
        return;
    }
    --g_undo.m_position;
    Restore(g_undo.m_position + 1, g_undo.m_position);
}

void Redo() {
    KeepUnrecordedChange();
    int count = g_undo.m_snapshots.GetSize();
    if (count == 0 || g_undo.m_position + 1 > count - 1) {
        return;
    }
    ++g_undo.m_position;
    Restore(g_undo.m_position - 1, g_undo.m_position);
}
