#include "model/Undo.h"

CUndoHistory g_undo;

namespace {

// The snapshot to share figures with, when the history still holds it.
const CUndoSnapshot* LastTouched() {
    int index = g_undo.m_lastTouched;
    if (index < 0 || index >= g_undo.m_snapshots.GetSize()) {
        return nullptr;
    }
    return &g_undo.m_snapshots[index];
}

void Restore(int index) {
    g_undo.m_snapshots[index].RestoreInto(g_document);
    g_undo.m_lastTouched = index;
    AnnounceLayersReplaced();
}

}  // namespace

void PushUndo() {
    // Taken in place, so that the snapshot's figure pointers are not copied
    // once more into the array.
    CUndoSnapshot taken;
    taken.Take(g_document, LastTouched());
    int index = g_undo.m_snapshots.Add(CUndoSnapshot());
    g_undo.m_snapshots[index] = std::move(taken);
    g_undo.m_lastTouched = index;
    if (g_undo.m_snapshots.GetSize() > UNDO_MAX_SNAPSHOTS) {
        g_undo.m_snapshots.RemoveAt(0);
        --g_undo.m_lastTouched;
    }
    g_undo.m_position = g_undo.m_snapshots.GetSize();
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
