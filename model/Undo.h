// The undo history: whole-drawing snapshots taken before each change.
#pragma once

#include "model/Document.h"

enum { UNDO_MAX_SNAPSHOTS = 19 };

class CUndoHistory {
public:
    virtual ~CUndoHistory() = default;

    CArray<CDrawDocument> m_snapshots;  // oldest first
    int m_position = 0;  // the snapshot the live drawing matches after undo or redo
};

extern CUndoHistory g_undo;

// Appends a copy of the live drawing (snapshots after the position stay).
void PushUndo();
void Undo();
void Redo();
