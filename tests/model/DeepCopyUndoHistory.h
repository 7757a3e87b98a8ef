// The undo history as whole-drawing deep copies, kept for the tests as the
// behaviour the shared snapshots must match: each snapshot is a document
// copy, and undo and redo assign one back. Whether the live drawing is the
// state at the position is decided by a comparison the test hands in.
#pragma once

#include "model/Document.h"

class CDeepCopyUndoHistory {
public:
    using Same = bool (*)(const CDrawDocument& live, const CDrawDocument& state);

    CDeepCopyUndoHistory(CDrawDocument& document, Same same) : m_document(document), m_same(same) {}
    virtual ~CDeepCopyUndoHistory() = default;

    void Push();
    void Undo();
    void Redo();

    CDrawDocument& m_document;
    Same m_same;
    CArray<CDrawDocument> m_snapshots;
    int m_position = 0;

private:
    // A change that took no snapshot, back in the list: the state before it
    // is appended (unless it is the last) and the position passes the end.
    void KeepUnrecordedChange();
};
