/*
 * Keeps whole-document copies in a bounded list and moves a position through it. Undo and redo
 * first put a change that took no snapshot into the list, then assign the copy at the new position
 * to the live document. A position equal to the list's size means that the live state is not
 * stored yet.
 */
#include "DeepCopyUndoHistory.h"

#include "model/Undo.h"

void CDeepCopyUndoHistory::Push() {
    m_snapshots.Add(m_document);
    if (m_snapshots.GetSize() > UNDO_MAX_SNAPSHOTS) {
        m_snapshots.RemoveAt(0);
    }
    m_position = m_snapshots.GetSize();
}

void CDeepCopyUndoHistory::KeepUnrecordedChange() {
    int count = m_snapshots.GetSize();
    if (m_position >= count || m_same(m_document, m_snapshots[m_position])) {
        return;
    }
    if (m_position < count - 1) {
        // A separate copy, so that Add is not handed an element of the array it is growing.
        CDrawDocument before = m_snapshots[m_position];
        m_snapshots.Add(before);
        if (m_snapshots.GetSize() > UNDO_MAX_SNAPSHOTS) {
            m_snapshots.RemoveAt(0);
        }
    }
    m_position = m_snapshots.GetSize();
}

void CDeepCopyUndoHistory::Undo() {
    KeepUnrecordedChange();
    // With A and B stored and C live, C is pushed and the position goes to 2; the step below
    // restores B, and redo can still reach C.
    if (m_position == m_snapshots.GetSize()) {
        Push();
        --m_position;
    }
    if (m_position - 1 < 0 || m_snapshots.GetSize() == 0) {
        return;
    }
    --m_position;
    m_document = m_snapshots[m_position];
}

void CDeepCopyUndoHistory::Redo() {
    KeepUnrecordedChange();
    int count = m_snapshots.GetSize();
    if (count == 0 || m_position + 1 > count - 1) {
        return;
    }
    ++m_position;
    m_document = m_snapshots[m_position];
}
