// The undo history: whole-drawing snapshots taken before each change.
#pragma once

#include "model/UndoSnapshot.h"

enum { UNDO_MAX_SNAPSHOTS = 19 };

class CUndoHistory {
public:
    virtual ~CUndoHistory() = default;

    CArray<CUndoSnapshot> m_snapshots;  // oldest first
    int m_position = 0;  // the snapshot the live drawing matches after undo or redo
};

extern CUndoHistory g_undo;

// Appends a snapshot of the live drawing (snapshots after the position stay).
// A snapshot looks only at the figures the layers' arrays noted as written
// since the last one (model/ShapeArray.h); builds other than Release check
// every live figure against it and stop the process at a figure it missed.
void PushUndo();
// For a figure's own edits that take the snapshot first and then change
// the figure: PushUndo, then the figure (when it is one of the live
// drawing's) noted as written, however long its caller has held it.
void PushUndoBeforeChanging(const CDrawShape& figure);
// Notes a figure of the live drawing as written (nothing for another one).
void NoteFigureWritten(const CDrawShape& figure);
void Undo();
void Redo();

// Told at every PushUndo, before the snapshot is taken (as a history kept
// beside this one needs: the tests' deep-copy reference). Null calls nothing.
void SetPushUndoHandler(void (*handler)());
