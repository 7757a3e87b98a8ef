#include "model/Undo.h"

CUndoHistory g_undo;

void PushUndo() {
    g_undo.m_snapshots.Add(g_document);
    if (g_undo.m_snapshots.GetSize() > UNDO_MAX_SNAPSHOTS) {
        g_undo.m_snapshots.RemoveAt(0);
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
    g_document = g_undo.m_snapshots[g_undo.m_position];
    AnnounceLayersReplaced();
}

void Redo() {
    int count = g_undo.m_snapshots.GetSize();
    if (count == 0 || g_undo.m_position + 1 > count - 1) {
        return;
    }
    ++g_undo.m_position;
    g_document = g_undo.m_snapshots[g_undo.m_position];
    AnnounceLayersReplaced();
}
