#include "model/UndoSnapshot.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Bit for bit, as a copy keeps them (a negative zero or a NaN included).
int SameNumber(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int SamePoints(const CArray<CShapePoint>& a, const CArray<CShapePoint>& b) {
    if (a.GetSize() != b.GetSize()) {
        return 0;
    }
    // Equal sizes are settled above, so i is a valid index in both arrays.
    for (int i = 0; i < a.GetSize(); ++i) {
        const CShapePoint& p = a[i];
        const CShapePoint& q = b[i];
        // With == a NaN coordinate would differ from its own copy, and the figure would be copied
        // again for each snapshot.
        if (!SameNumber(p.m_lat, q.m_lat) || !SameNumber(p.m_lon, q.m_lon) || p.m_inUse != q.m_inUse ||
            p.m_index != q.m_index) {
            return 0;
        }
    }
    return 1;
}

int SameFont(const CFontAttr& a, const CFontAttr& b) {
    return a.m_size == b.m_size && a.m_vertical == b.m_vertical && a.m_outline == b.m_outline &&
           a.m_bold == b.m_bold && a.m_italic == b.m_italic && a.m_underline == b.m_underline &&
           a.m_charSpacing == b.m_charSpacing && a.m_lineSpacing == b.m_lineSpacing &&
           a.m_textColor == b.m_textColor && a.m_outlineColor == b.m_outlineColor && a.m_face == b.m_face;
}

int SameText(const CTextAttr& a, const CTextAttr& b) {
    return a.m_showLeader == b.m_showLeader && a.m_showFrame == b.m_showFrame && a.m_boxWidth == b.m_boxWidth &&
           a.m_boxHeight == b.m_boxHeight && a.m_marginLeft == b.m_marginLeft && a.m_marginTop == b.m_marginTop &&
           a.m_marginRight == b.m_marginRight && a.m_marginBottom == b.m_marginBottom &&
           a.m_reservedFlag == b.m_reservedFlag && SameRect(a.m_screenRect, b.m_screenRect) &&
           a.m_text == b.m_text && a.m_reservedText == b.m_reservedText && SameFont(a.m_font, b.m_font);
}

int SameLineFill(const LineFillAttr& a, const LineFillAttr& b) {
    return a.lineColor == b.lineColor && a.fillColor == b.fillColor && a.lineStyle == b.lineStyle &&
           a.lineWidth == b.lineWidth && a.fillPattern == b.fillPattern;
}

// The records in use of both, in order, each pair alike by same(); those
// deleted in place are no part of the drawing and are passed over.
template <typename Records, typename Same>
int SameInUse(const Records& a, const Records& b, Same same) {
    int i = 0, j = 0;
    for (;;) {
        while (i < a.GetSize() && !a[i].m_inUse) {
            ++i;
        }
        while (j < b.GetSize() && !b[j].m_inUse) {
            ++j;
        }
        if (i == a.GetSize() || j == b.GetSize()) {
            return i == a.GetSize() && j == b.GetSize();
        }
        if (!same(a[i], b[j])) {
            return 0;
        }
        ++i;
        ++j;
    }
}

// The points in use of both, in order, at the same place.
int SameStoredPoints(const CArray<CShapePoint>& a, const CArray<CShapePoint>& b) {
    return SameInUse(a, b, [](const CShapePoint& p, const CShapePoint& q) {
        return SameNumber(p.m_lat, q.m_lat) && SameNumber(p.m_lon, q.m_lon);
    });
}

// The fields a drawing file holds (of a figure or point in use; a deleted
// one is no part of the drawing). What the screen keeps on a figure (its
// place on the screen, its selection, the bounds its points give) is left
// out: a repaint or a click changes it, not the drawing.
int SameStoredFigure(const CDrawShape& a, const CDrawShape& b) {
    if (!a.m_inUse || !b.m_inUse) {
        return a.m_inUse == b.m_inUse;
    }
    const CTextAttr& s = a.m_textAttr;
    const CTextAttr& t = b.m_textAttr;
    return a.m_reserved == b.m_reserved && a.m_kind == b.m_kind &&
           SameNumber(a.m_centerLat, b.m_centerLat) && SameNumber(a.m_centerLon, b.m_centerLon) &&
           SameNumber(a.m_auxLat, b.m_auxLat) && SameNumber(a.m_auxLon, b.m_auxLon) &&
           SameLineFill(a.m_lineFill, b.m_lineFill) && a.m_name == b.m_name && a.m_reservedText == b.m_reservedText &&
           s.m_showLeader == t.m_showLeader && s.m_showFrame == t.m_showFrame && s.m_boxWidth == t.m_boxWidth &&
           s.m_boxHeight == t.m_boxHeight && s.m_marginLeft == t.m_marginLeft && s.m_marginTop == t.m_marginTop &&
           s.m_marginRight == t.m_marginRight && s.m_marginBottom == t.m_marginBottom && s.m_text == t.m_text &&
           s.m_reservedText == t.m_reservedText && SameFont(s.m_font, t.m_font) &&
           SameStoredPoints(a.m_points, b.m_points);
}

// The figures in use of both, in order, the same as a file holds them. The
// shared chunks answer at once when the slots are the same; a deleted
// figure where the other has none is looked at one by one.
int SameStoredFigures(const CUndoShapes& a, const CUndoShapes& b) {
    if (a.m_items.SameFigures(b.m_items, &SameStoredFigure)) {
        return 1;
    }
    return SameInUse(a, b, &SameStoredFigure);
}

}  // namespace

// The point list comes last because its cost grows with the number of points; && reaches it only
// when all else agrees.
int SameFigureCopy(const CDrawShape& a, const CDrawShape& b) {
    // The cheap scalar fields first: they tell most changed figures apart.
    return a.m_inUse == b.m_inUse && a.m_reserved == b.m_reserved && a.m_index == b.m_index &&
           a.m_selected == b.m_selected && a.m_kind == b.m_kind && SameNumber(a.m_centerLat, b.m_centerLat) &&
           SameNumber(a.m_centerLon, b.m_centerLon) && SameNumber(a.m_auxLat, b.m_auxLat) &&
           SameNumber(a.m_auxLon, b.m_auxLon) && a.m_screenX == b.m_screenX && a.m_screenY == b.m_screenY &&
           SameRect(a.m_screenRect, b.m_screenRect) && SameNumber(a.m_maxLat, b.m_maxLat) &&
           SameNumber(a.m_maxLon, b.m_maxLon) && SameNumber(a.m_minLat, b.m_minLat) &&
           SameNumber(a.m_minLon, b.m_minLon) && SameLineFill(a.m_lineFill, b.m_lineFill) &&
           a.m_name == b.m_name && a.m_reservedText == b.m_reservedText && SameText(a.m_textAttr, b.m_textAttr) &&
           SamePoints(a.m_points, b.m_points);
}

namespace {

// The figures of a live layer as a snapshot holds them: those the last
// snapshot took, with the slots the array noted since (and those to look
// at again) compared once more and copied where they differ.
CSharedShapeTable TakeFigures(CShapeArray& live) {
    CShapeChanges& changes = live.m_changes;
    const CShapeArray& shapes = live;  // read without noting
    const CSharedShapeTable& taken = changes.m_taken;
    int count = shapes.GetSize();
    // Every slot from here on is looked at: new slots, and a moved range.
    int from = std::min({changes.m_now.m_from, changes.m_again.m_from, taken.GetSize(), count});
    std::vector<int> slots;
    for (const CShapeSlotLog* log : {&changes.m_now, &changes.m_again}) {
        for (int slot : log->m_slots) {
            if (slot >= 0 && slot < from) {
                slots.push_back(slot);
            }
        }
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());

    CShapeSlotLog again = std::move(changes.m_now);
    CSharedShapeTable table = taken;
    table.Resize(count);
    auto look = [&](int slot) {
        if (slot < taken.GetSize() && SameFigureCopy(shapes[slot], *taken[slot])) {
            return;
        }
        table.Set(slot, std::make_shared<const CDrawShape>(shapes[slot]));
        if (slot < again.m_from) {
            again.m_slots.push_back(slot);
        }
    };
    for (int slot : slots) {
        look(slot);
    }
    for (int slot = from; slot < count; ++slot) {
        look(slot);
    }
    changes.m_taken = table;
    changes.m_now = CShapeSlotLog();
    changes.m_again = std::move(again);
    return table;
}

}  // namespace

void CUndoSnapshot::Take(CDrawDocument& document) {
    int layerCount = document.m_layers.GetSize();
    m_layers.clear();
    m_layers.resize(static_cast<size_t>(layerCount));
    for (int l = 0; l < layerCount; ++l) {
        // The layer itself is not written: only its figures' log.
        CDrawLayer& source = document.m_layers[l];
        CUndoLayer& target = m_layers[static_cast<size_t>(l)];
        target.m_inUse = source.m_inUse;
        target.m_name = source.m_name;
        target.m_visible = source.m_visible;
        target.m_shapeGrowth = source.m_shapes.GetGrowBy();
        target.m_shapes.m_items = TakeFigures(source.m_shapes);
    }
    m_current = document.m_current;
}

void CUndoSnapshot::RestoreInto(CDrawDocument& document) const {
    CArray<CDrawLayer> layers;
    layers.SetSize(static_cast<int>(m_layers.size()), document.m_layers.GetGrowBy());
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const CUndoLayer& source = m_layers[l];
        CDrawLayer& target = layers[static_cast<int>(l)];
        target.m_inUse = source.m_inUse;
        target.m_name = source.m_name;
        target.m_visible = source.m_visible;
        target.m_shapes.SetSize(0, source.m_shapeGrowth);
        target.m_shapes.SetSize(source.m_shapes.GetSize());
        for (int i = 0; i < source.m_shapes.GetSize(); ++i) {
            target.m_shapes[i] = source.m_shapes[i];
        }
        // The restored figures are this state's: nothing to look at.
        target.m_shapes.m_changes = CShapeChanges();
        target.m_shapes.m_changes.m_taken = source.m_shapes.m_items;
    }
    document.m_layers = std::move(layers);
    document.m_current = m_current;
    document.ClearClipboard();
}

int CUndoSnapshot::Matches(const CDrawDocument& document, int* layer, int* figure) const {
    *layer = -1;
    *figure = -1;
    if (document.m_layers.GetSize() != static_cast<int>(m_layers.size())) {
        return 0;
    }
    for (int l = 0; l < document.m_layers.GetSize(); ++l) {
        const CShapeArray& live = document.m_layers[l].m_shapes;
        const CUndoShapes& kept = m_layers[static_cast<size_t>(l)].m_shapes;
        *layer = l;
        if (live.GetSize() != kept.GetSize()) {
            return 0;
        }
        for (int i = 0; i < live.GetSize(); ++i) {
            if (!SameFigureCopy(live[i], kept[i])) {
                *figure = i;
                return 0;
            }
        }
    }
    *layer = -1;
    return 1;
}

int CUndoSnapshot::SameState(const CUndoSnapshot& other) const {
    if (!(m_dataFile == other.m_dataFile) || m_layers.size() != other.m_layers.size()) {
        return 0;
    }
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const CUndoLayer& a = m_layers[l];
        const CUndoLayer& b = other.m_layers[l];
        if (a.m_inUse != b.m_inUse || a.m_visible != b.m_visible || !(a.m_name == b.m_name) ||
            !SameStoredFigures(a.m_shapes, b.m_shapes)) {
            return 0;
        }
    }
    return 1;
}
