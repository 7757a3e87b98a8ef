// The undo history: whole-drawing snapshots taken before each change.
#pragma once

#include "model/UndoSnapshot.h"

enum { UNDO_MAX_SNAPSHOTS = 19 };

class CUndoHistory {
public:
    virtual ~CUndoHistory() = default;

    CArray<CUndoSnapshot> m_snapshots;  // oldest first
    int m_position = 0;  // the snapshot the live drawing matches after undo or redo
    // The snapshot last taken or restored, whose figures the next snapshot
    // shares where the live drawing still equals them; -1 for none.
    int m_lastTouched = -1;
};

extern CUndoHistory g_undo;

// Appends a snapshot of the live drawing (snapshots after the position stay).
void PushUndo();
void Undo();
void Redo();
