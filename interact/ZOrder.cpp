// Changing the stacking order of a layer's figures.
#include "model/Document.h"

void CDrawLayer::MoveInZOrder(int from, int to) {
    int count = m_shapes.GetSize();
    if (from == to || from < 0 || from >= count || to < 0 || to > count) {
        return;
    }
    CDrawShape copy(m_shapes[from]);
    m_shapes.InsertAt(to, copy);
    // Inserting at or before the original pushes it up: moving 3 to 1 removes 4, while moving 3 to
    // 5 removes 3.
    m_shapes.RemoveAt(to < from ? from + 1 : from);
    for (int i = 0; i < m_shapes.GetSize(); ++i) {
        m_shapes[i].m_index = i;
    }
    SetModified(1);
}
