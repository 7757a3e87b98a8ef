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
// Undo and redo step through the history. A change that took no snapshot
// (a layer added or renamed, a file opened) leaves the live drawing unlike
// the state at the position: it is kept first as a change with a snapshot
// would have been, so that redo brings it back. A step that changes the
// drawing sets the modified flag.
void Undo();
void Redo();

// Where the name of the drawing's file is kept (the shell keeps it in the
// host's profile): each snapshot reads it, undo and redo write back the one
// of the state they restore. Not installed, snapshots hold "" and nothing is
// written.
void SetDrawingFileHandlers(CString (*read)(), void (*write)(LPCSTR path));

// Told at every PushUndo, before the snapshot is taken (as a history kept
// beside this one needs: the tests' deep-copy reference). Null calls nothing.
void SetPushUndoHandler(void (*handler)());
