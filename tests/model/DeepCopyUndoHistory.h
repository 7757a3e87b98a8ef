// The undo history as whole-drawing deep copies, kept for the tests as the
// behaviour the shared snapshots must match: each snapshot is a document
// copy, and undo and redo assign one back.
#pragma once

#include "model/Document.h"

class CDeepCopyUndoHistory {
public:
    explicit CDeepCopyUndoHistory(CDrawDocument& document) : m_document(document) {}
    virtual ~CDeepCopyUndoHistory() = default;

    void Push();
    void Undo();
    void Redo();

    CDrawDocument& m_document;
    CArray<CDrawDocument> m_snapshots;
    int m_position = 0;
};
