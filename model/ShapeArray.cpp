/*
 * Logs which slots may have been written, so the next undo snapshot compares only those. Single
 * slots go into a list, while a lowered m_from covers every slot after it. A drawn figure is
 * logged only if its Fields changed.
 */
#include "model/ShapeArray.h"

#include <cstring>
#include <type_traits>

void CShapeArray::NoteWritten(int index) {
    CShapeSlotLog& log = m_changes.m_now;
    // Only an immediate repeat is dropped: 3, 3, 5 logs 3, 5.
    if (index >= log.m_from || (!log.m_slots.empty() && log.m_slots.back() == index)) {
        return;
    }
    // A log longer than the array is worth no more than looking at all.
    if (log.m_slots.size() > static_cast<size_t>(GetSize())) {
        NoteWrittenFrom(0);
        return;
    }
    log.m_slots.push_back(index);
}

void CShapeArray::NoteWrittenFrom(int index) {
    CShapeSlotLog& log = m_changes.m_now;
    if (index < log.m_from) {
        log.m_from = index;
    }
}

namespace {

CDrawnShape::Fields DrawnFields(const CDrawShape& shape) {
    return CDrawnShape::Fields{shape.m_screenX, shape.m_screenY, shape.m_screenRect, shape.m_textAttr.m_screenRect,
                               shape.m_lineFill};
}

static_assert(std::has_unique_object_representations_v<CDrawnShape::Fields>, "compared with memcmp");

}  // namespace

// Base::ElementAt skips the logging; the array must not reallocate while this reference lives.
CDrawnShape::CDrawnShape(CShapeArray& shapes, int index)
    : m_shapes(shapes), m_index(index), m_shape(shapes.Base::ElementAt(index)), m_before(DrawnFields(m_shape)) {}

CDrawnShape::~CDrawnShape() {
    Fields after = DrawnFields(m_shape);
    if (std::memcmp(&after, &m_before, sizeof after) != 0) {
        m_shapes.NoteWritten(m_index);
    }
}
