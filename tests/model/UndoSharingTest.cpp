// Snapshots that share unchanged figures behave as whole-drawing deep copies:
// random edits, snapshots, undos and redos run side by side on the live
// drawing with its history and on a second drawing with the deep-copy
// history, and every state either shows must be the same.
#include "DeepCopyUndoHistory.h"
#include "ModelFixture.h"

#include <PluginIf.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Numbers bit for bit, so that a negative zero differs from zero.
void Put(std::ostringstream& out, double value) {
    // Prints 0.0 as 0 and -0.0 as 8000000000000000, although the two compare equal. The stream
    // goes back to decimal afterwards because plain integers are written to it next.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    out << std::hex << bits << std::dec << ' ';
}

void Put(std::ostringstream& out, const RECT& r) {
    out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ' ';
}

// Whatever is not written here goes unchecked by the random test, so a new figure field that a
// copy carries needs a place in this list. The m_drape cache and the font's m_metrics are absent
// because copying a figure drops both.
void Describe(std::ostringstream& out, const CDrawShape& s) {
    out << "  figure " << s.m_inUse << ' ' << s.m_reserved << ' ' << s.m_index << ' ' << s.m_selected << " ["
        << s.m_name.GetString() << "][" << s.m_reservedText.GetString() << "] " << s.m_kind << ' ';
    Put(out, s.m_centerLat);
    Put(out, s.m_centerLon);
    Put(out, s.m_auxLat);
    Put(out, s.m_auxLon);
    Put(out, s.m_maxLat);
    Put(out, s.m_maxLon);
    Put(out, s.m_minLat);
    Put(out, s.m_minLon);
    out << s.m_screenX << ' ' << s.m_screenY << ' ';
    Put(out, s.m_screenRect);
    const LineFillAttr& lf = s.m_lineFill;
    out << lf.lineColor << ' ' << lf.fillColor << ' ' << lf.lineStyle << ' ' << lf.lineWidth << ' ' << lf.fillPattern
        << '\n';
    const CTextAttr& t = s.m_textAttr;
    out << "   text [" << t.m_text.GetString() << "][" << t.m_reservedText.GetString() << "] " << t.m_showLeader << ' '
        << t.m_showFrame << ' ' << t.m_boxWidth << ' ' << t.m_boxHeight << ' ' << t.m_marginLeft << ' '
        << t.m_marginTop << ' ' << t.m_marginRight << ' ' << t.m_marginBottom << ' ' << t.m_reservedFlag << ' ';
    Put(out, t.m_screenRect);
    const CFontAttr& f = t.m_font;
    out << "font " << f.m_size << ' ' << f.m_vertical << ' ' << f.m_outline << ' ' << f.m_bold << ' ' << f.m_italic
        << ' ' << f.m_underline << ' ' << f.m_charSpacing << ' ' << f.m_lineSpacing << " [" << f.m_face.GetString()
        << "] " << f.m_textColor << ' ' << f.m_outlineColor << '\n';
    // Points marked as not in use are written too, since they keep their slot and belong to the
    // state.
    for (int i = 0; i < s.m_points.GetSize(); ++i) {
        const CShapePoint& p = s.m_points[i];
        out << "   point ";
        Put(out, p.m_lat);
        Put(out, p.m_lon);
        out << p.m_inUse << ' ' << p.m_index << '\n';
    }
}

// Every field a document copy carries, and the clipboard.
std::string Describe(const CDrawDocument& document) {
    std::ostringstream out;
    out << "current " << document.m_current << '\n';
    for (int l = 0; l < document.m_layers.GetSize(); ++l) {
        const CDrawLayer& layer = document.m_layers[l];
        out << "layer " << layer.m_inUse << ' ' << layer.m_visible << " [" << layer.m_name.GetString() << "]\n";
        for (int i = 0; i < layer.m_shapes.GetSize(); ++i) Describe(out, layer.m_shapes[i]);
    }
    for (int i = 0; i < document.m_clipboard.GetSize(); ++i) {
        // The prefix keeps a clipboard figure from reading like one more figure of the last layer.
        out << "clip";
        Describe(out, document.m_clipboard[i]);
    }
    return out.str();
}

// Whether an undo or redo from one to the other changes the drawing: what
// its file would hold differs.
bool SameState(const CDrawDocument& live, const CDrawDocument& state) {
    std::vector<BYTE> a, b;
    AssembleDrawing(live, a);
    AssembleDrawing(state, b);
    return a == b;
}

// One random change, made the same way in either drawing; no snapshot.
struct Change {
    // Selects the case in Apply, 0 to 13.
    int what;
    // Raw numbers from 0 to 1048576, not valid indices. Apply and FigureOf reduce them by modulo
    // to the counts found at that moment, so a change can be drawn without knowing the drawing.
    // The field other also picks variants and supplies values.
    int layer, figure, other;
    double amount;
};

Change RandomChange(std::mt19937& random) {
    // Both ends are inclusive, so 0 to 13 reaches each case in Apply; a new case needs a higher
    // upper bound here.
    std::uniform_int_distribution<int> pick(0, 13), any(0, 1 << 20);
    std::uniform_real_distribution<double> amount(-0.01, 0.01);
    // A braced initializer evaluates its elements left to right, so the draws come in a fixed
    // order. As arguments of an ordinary call their order would be unspecified, and a seed could
    // stand for different changes.
    return Change{pick(random), any(random), any(random), any(random), amount(random)};
}

// Returns null when there is no layer or the chosen one is empty, which also keeps the modulo from
// dividing by zero. With 3 layers, a raw layer of 7 means layer 1. Figures deleted by case 5 keep
// their slot and can still be chosen. The pointer goes into the layer's array, so it must not be
// used after that array grows.
CDrawShape* FigureOf(CDrawDocument& document, const Change& change) {
    if (document.m_layers.GetSize() == 0) {
        return nullptr;
    }
    CDrawLayer& layer = document.m_layers[change.layer % document.m_layers.GetSize()];
    if (layer.m_shapes.GetSize() == 0) {
        return nullptr;
    }
    return &layer.m_shapes[change.figure % layer.m_shapes.GetSize()];
}

// Runs once on the live drawing and once on the mirror, so what it does may depend only on the
// change and on the document passed in. A random draw or a read of g_document in here would make
// the two drift apart with no error in the history.
void Apply(CDrawDocument& document, const Change& change) {
    CDrawShape* shape = FigureOf(document, change);
    switch (change.what) {
        case 0:
        case 1: {  // a new figure in some layer
            if (document.m_layers.GetSize() == 0) {
                // The modulo below needs at least one layer; a cleared drawing may have none.
                document.GetCurrentLayer(1);
            }
            CDrawLayer& layer = document.m_layers[change.layer % document.m_layers.GetSize()];
            if (change.other % 2) {
                AddShape(layer, MakeBox(SK_RECT, 35 + change.amount, 139, 0.01, 0.02));
            } else {
                AddShape(layer, MakeLine(SK_LINE, {{35, 139}, {35 + change.amount, 139.5}}));
            }
            break;
        }
        case 2:  // moved
            if (shape) {
                shape->m_centerLat += change.amount;
                // Applied to lines as well as boxes: the result need not make sense as a figure,
                // only be the same in both drawings.
                shape->ComputeBoxBounds();
            }
            break;
        case 3:  // renamed, or its text or face changed
            if (shape) {
                CString text;
                // Only 50 texts exist, so a figure can be given the one it already has. With other
                // = 7 the text is "名前 7", and 7 % 3 = 1 puts it in m_text.
                text.Format("名前 %d", change.other % 50);
                if (change.other % 3 == 0) shape->m_name = text;
                if (change.other % 3 == 1) shape->m_textAttr.m_text = text;
                if (change.other % 3 == 2) shape->m_textAttr.m_font.m_face = text;
            }
            break;
        case 4:  // a vertex appended or moved
            if (shape) {
                // Odd numbers append and even ones move a vertex, except that a figure without
                // points has to append. With other = 6 and 4 points, point 2 moves.
                if (change.other % 2 || shape->m_points.GetSize() == 0) {
                    CShapePoint point(36, 140 + change.amount);
                    // Read before Add, while the size still equals the position the new point will
                    // take.
                    point.m_index = shape->m_points.GetSize();
                    shape->m_points.Add(point);
                } else {
                    shape->m_points[change.other % shape->m_points.GetSize()].m_lat += change.amount;
                }
                shape->ComputePointBounds();
            }
            break;
        case 5:  // deleted in place
            if (shape) {
                // The fields are cleared by hand because MarkDeleted also takes a snapshot in the
                // global history, which would upset the count of snapshots and would happen for
                // the mirror as well.
                shape->m_inUse = 0;
                shape->m_index = -1;
                shape->m_points.RemoveAll();
            }
            break;
        case 6:  // a zero that turns negative: the same number, another state
            if (shape) {
                // A sharing test that compared doubles with == would see no change here and keep
                // the older figure, and a later undo or redo would then bring back the wrong sign.
                shape->m_auxLon = change.other % 2 ? 0.0 : -0.0;
            }
            break;
        case 7:  // what a draw leaves behind, or the selection: one field at a time
            if (shape) {
                // The remainder chooses the field and the quotient gives the value, so the two
                // vary independently: 4003 leaves 3, which is the selection, and 4003 / 4 = 1000
                // sets it to 0. Changing a single field shows whether that field alone makes a
                // figure count as changed.
                int value = change.other / 4;
                if (change.other % 4 == 0) shape->m_screenX = value % 1920;
                if (change.other % 4 == 1) shape->m_screenRect = RECT{value % 7, 0, 10, 10};
                if (change.other % 4 == 2) shape->m_textAttr.m_screenRect = RECT{0, value % 5, 3, 3};
                if (change.other % 4 == 3) shape->m_selected = value % 2;
            }
            break;
        case 8:  // one attribute, or one field of a vertex
            if (shape) {
                int value = change.other / 5;
                // Null for a figure without points, in which case variants 3 and 4 do nothing.
                CShapePoint* point = shape->m_points.GetSize() > 0 ? &shape->m_points[0] : nullptr;
                if (change.other % 5 == 0) shape->m_lineFill.lineColor = static_cast<COLORREF>(value % 8);
                if (change.other % 5 == 1) shape->m_textAttr.m_font.m_bold = value % 2;
                if (change.other % 5 == 2) shape->m_textAttr.m_boxWidth = value % 3 + 100;
                if (change.other % 5 == 3 && point) point->m_inUse = value % 2;
                // Gives -1 or 0, the first being the index that a deleted point carries.
                if (change.other % 5 == 4 && point) point->m_index = value % 2 - 1;
            }
            break;
        case 9:
            document.AddLayer();
            break;
        case 10:
            if (document.m_layers.GetSize() > 0) {
                document.DeleteLayer(change.layer % document.m_layers.GetSize());
            }
            break;
        case 11:
            if (document.m_layers.GetSize() > 1) {
                int count = document.m_layers.GetSize();
                // The target may equal the count, one past the last layer: with 3 layers it runs
                // from 0 to 3.
                document.MoveLayer(change.layer % count, change.other % (count + 1));
            }
            break;
        case 12:  // two figures swap places in the stacking order
            if (shape && document.m_layers.GetSize() > 0) {
                // This is the layer FigureOf chose, so a non-null shape guarantees that it has
                // figures and that the modulos below do not divide by zero.
                CDrawLayer& layer = document.m_layers[change.layer % document.m_layers.GetSize()];
                int a = change.figure % layer.m_shapes.GetSize(), b = change.other % layer.m_shapes.GetSize();
                // Copied by value, since the next line overwrites slot a. When a equals b the
                // figure just lands on itself.
                CDrawShape moved = layer.m_shapes[a];
                layer.m_shapes[a] = layer.m_shapes[b];
                layer.m_shapes[b] = moved;
                // The index must follow the slot after the swap. A deleted figure gets its
                // position back here too, in place of -1.
                layer.m_shapes[a].m_index = a;
                layer.m_shapes[b].m_index = b;
            }
            break;
        case 13:  // a layer renamed or hidden, or a figure copied
            if (document.m_layers.GetSize() > 0) {
                CDrawLayer& layer = document.m_layers[change.layer % document.m_layers.GetSize()];
                if (change.other % 3 == 0) layer.m_name = "別名";
                if (change.other % 3 == 1) layer.m_visible = !layer.m_visible;
                if (change.other % 3 == 2 && shape) document.CopyToClipboard(*shape);
            }
            break;
        default:
            break;
    }
}

class UndoSharingTest : public ModelTest {};

TEST_F(UndoSharingTest, RandomEditsUndosAndRedosMatchTheDeepCopyHistory) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        g_document.ClearDocument();
        g_undo.m_snapshots.RemoveAll();
        g_undo.m_position = 0;
        CDrawDocument mirror;
        CDeepCopyUndoHistory reference(mirror, &SameState);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> step(0, 9);
        for (int n = 0; n < 300; ++n) {
            int kind = step(random);
            if (kind <= 2) {  // snapshot first, then the change, as edits do
                PushUndo();
                reference.Push();
                Change change = RandomChange(random);
                Apply(g_document, change);
                Apply(mirror, change);
            } else if (kind <= 4) {  // a change without a snapshot (a live drag, a layer edit)
                Change change = RandomChange(random);
                Apply(g_document, change);
                Apply(mirror, change);
            } else {
                // A step that changes the drawing marks it modified.
                CDrawDocument was(mirror);
                SetModified(0);
                if (kind <= 7) {
                    Undo();
                    reference.Undo();
                } else {
                    Redo();
                    reference.Redo();
                }
                ASSERT_EQ(IsModified(), SameState(mirror, was) ? 0 : 1) << "step " << n;
            }
            ASSERT_EQ(g_undo.m_position, reference.m_position) << "step " << n;
            ASSERT_EQ(g_undo.m_snapshots.GetSize(), reference.m_snapshots.GetSize()) << "step " << n;
            ASSERT_EQ(Describe(g_document), Describe(mirror)) << "step " << n;
        }
        // Every kept state is still the one it was taken as, whatever came after.
        for (int i = 0; i < g_undo.m_snapshots.GetSize(); ++i) {
            CDrawDocument restored;
            g_undo.m_snapshots[i].RestoreInto(restored);
            EXPECT_EQ(Describe(restored), Describe(reference.m_snapshots[i])) << "snapshot " << i;
        }
    }
}

TEST_F(UndoSharingTest, UnchangedFiguresAreHeldOnceAcrossSnapshots) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeBox(SK_RECT, 35, 139, 0.1, 0.1));
    AddShape(layer, MakeLine(SK_LINE, {{35, 139}, {36, 140}}));
    PushUndo();
    // Only the second figure changes between the snapshots, so the first is the one they can
    // share.
    g_document.m_layers[0].m_shapes[1].m_points[0].m_lat = 35.5;
    PushUndo();
    ASSERT_EQ(g_undo.m_snapshots.GetSize(), 2);
    const auto& first = g_undo.m_snapshots[0].m_layers[0].m_shapes;
    const auto& second = g_undo.m_snapshots[1].m_layers[0].m_shapes;
    // Addresses are compared, not values: equal contents in two separate objects would fail here.
    EXPECT_EQ(&first[0], &second[0]);
    EXPECT_NE(&first[1], &second[1]);
    // The older value survives, so the edit made a new object for the second snapshot and did not
    // write into the first one's.
    EXPECT_EQ(first[1].m_points[0].m_lat, 35.0);
    EXPECT_EQ(second[1].m_points[0].m_lat, 35.5);
}

TEST_F(UndoSharingTest, AnEditAfterUndoLeavesTheSharedStatesAlone) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeBox(SK_RECT, 35, 139, 0.1, 0.1));
    PushUndo();  // A
    g_document.m_layers[0].m_name = "B";
    PushUndo();  // B, its figure shared with A
    g_document.m_layers[0].m_name = "C";
    Undo();  // B
    g_document.m_layers[0].m_shapes[0].m_centerLat = 40;
    g_document.m_layers[0].m_shapes[0].m_name = "changed";
    Undo();  // B as it was before the edit
    EXPECT_EQ(g_document.m_layers[0].m_name, "B");
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_centerLat, 35);
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_name, "");
    Redo();  // the edit, kept
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_centerLat, 40);
    EXPECT_EQ(g_document.m_layers[0].m_shapes[0].m_name, "changed");
    // Only the newest state holds the edit.
    int count = g_undo.m_snapshots.GetSize();
    for (int i = 0; i < count; ++i) {
        const CDrawShape& figure = g_undo.m_snapshots[i].m_layers[0].m_shapes[0];
        EXPECT_EQ(figure.m_centerLat, i == count - 1 ? 40 : 35) << "snapshot " << i;
    }
}

TEST_F(UndoSharingTest, DroppingTheOldestSnapshotFreesOnlyWhatNoOtherHolds) {
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeBox(SK_RECT, 35, 139, 0.1, 0.1));
    AddShape(layer, MakeBox(SK_ELLIPSE, 36, 140, 0.1, 0.1));
    PushUndo();
    // Weak pointers watch the figures without keeping them alive; a shared_ptr here would stop
    // either from ever expiring.
    std::weak_ptr<const CDrawShape> kept = g_undo.m_snapshots[0].m_layers[0].m_shapes.m_items[0];
    std::weak_ptr<const CDrawShape> replaced = g_undo.m_snapshots[0].m_layers[0].m_shapes.m_items[1];
    // From the next snapshot on, the second figure is held as a new object, which leaves the
    // watched one to the first snapshot alone.
    g_document.m_layers[0].m_shapes[1].m_centerLat = 37;
    // Starts at 1 because one snapshot is already there, so the loop fills the history exactly
    // without dropping any.
    for (int i = 1; i < UNDO_MAX_SNAPSHOTS; ++i) PushUndo();
    ASSERT_FALSE(replaced.expired());  // the oldest snapshot still holds it
    PushUndo();  // the oldest snapshot goes
    EXPECT_EQ(g_undo.m_snapshots.GetSize(), UNDO_MAX_SNAPSHOTS);
    EXPECT_TRUE(replaced.expired());
    // The first figure never changed, so the remaining snapshots still share it.
    EXPECT_FALSE(kept.expired());
}

// The deep-copy reference history of the next test: the whole drawing
// copied at every PushUndo, wherever an operation takes it; kept as the
// history keeps its snapshots (appended, the oldest dropped).
std::vector<CDrawDocument> g_copies;
void CopyAtPush() { g_copies.emplace_back(g_document); }
// Before an undo or redo back in the list, after a change that took no
// snapshot: the copy of the state before it, which the history appends.
void CopyUnrecordedChange() {
    int position = g_undo.m_position;
    int count = g_undo.m_snapshots.GetSize();
    if (position < count - 1 && !SameState(g_document, g_copies[static_cast<size_t>(position)])) {
        g_copies.push_back(g_copies[static_cast<size_t>(position)]);
    }
}

// The operations of the drawing itself, each with its own snapshots.
struct Operation {
    const char* name;
    void (*run)(std::mt19937& random);
    bool restores = false;  // undo or redo: the live drawing becomes a kept state
};

int Pick(std::mt19937& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
double Near(std::mt19937& random, double at) { return at + std::uniform_real_distribution<double>(-0.01, 0.01)(random); }
CDrawLayer& Current() { return *g_document.GetCurrentLayer(1); }
// A figure of the current layer, or null when it has none.
CDrawShape* SomeFigure(std::mt19937& random, int* index = nullptr) {
    CDrawLayer& layer = Current();
    if (layer.m_shapes.GetSize() == 0) return nullptr;
    int i = Pick(random, layer.m_shapes.GetSize());
    if (index) *index = i;
    return layer.GetShape(i);
}
int IsPath(const CDrawShape& shape) { return shape.m_kind >= SK_LINE; }

const Operation kOperations[] = {
    {"add a line", [](std::mt19937& r) { Current().AddLineFigure(SK_LINE + Pick(r, 3), Pick(r, 2)); }},
    {"add a box",
     [](std::mt19937& r) {
         tagGEOPOS a{Near(r, 35), Near(r, 139)}, b{Near(r, 35), Near(r, 139)};
         Current().AddBoxFigure(a, b, Pick(r, 2) ? SK_RECT : SK_ELLIPSE);
     }},
    {"add a text area",
     [](std::mt19937& r) { Current().AddTextArea(Near(r, 35), Near(r, 139), 80, 40, 1, 2, 3, 4, Pick(r, 2)); }},
    {"append a vertex",
     [](std::mt19937& r) {
         int i = 0;
         if (SomeFigure(r, &i)) Current().AppendFigurePoint(i, Near(r, 35), Near(r, 139));
     }},
    {"insert or delete a vertex",
     [](std::mt19937& r) {
         CDrawShape* f = SomeFigure(r);
         if (!f || !IsPath(*f)) return;
         int count = f->m_points.GetSize();
         if (Pick(r, 2) || count == 0) f->InsertPoint(Pick(r, count + 1), Near(r, 35), Near(r, 139));
         else f->DeletePoint(Pick(r, count));
     }},
    {"drag a vertex or a handle (no snapshot)",
     [](std::mt19937& r) {
         int i = 0;
         CDrawShape* f = SomeFigure(r, &i);
         if (!f) return;
         if (Pick(r, 2) && f->m_points.GetSize() > 0) Current().MoveVertex(i, Pick(r, f->m_points.GetSize()), Near(r, 35), Near(r, 139));
         else if (IsPath(*f)) Current().ScaleToHandle(i, Pick(r, HANDLE_COUNT), Near(r, 35), Near(r, 139));
         else Current().ResizeBoxToHandle(i, Pick(r, HANDLE_COUNT), Near(r, 35), Near(r, 139));
     }},
    {"move a figure",
     [](std::mt19937& r) {
         CDrawShape* f = SomeFigure(r);
         if (f && IsPath(*f)) f->MovePoints(Near(r, 0), Near(r, 0));
         else if (f) f->MoveBoxFigure(Near(r, 0), Near(r, 0));
     }},
    {"delete a figure",
     [](std::mt19937& r) {
         int i = 0;
         if (SomeFigure(r, &i)) Current().DeleteFigure(i);
     }},
    {"restack a figure",
     [](std::mt19937& r) {
         int count = Current().m_shapes.GetSize();
         if (count > 0) Current().MoveInZOrder(Pick(r, count), Pick(r, count + 1));
     }},
    {"select, recolour, deselect",
     [](std::mt19937& r) {
         if (CDrawShape* f = SomeFigure(r)) f->m_selected = 1;
         if (Pick(r, 2)) Current().ApplyAttributesToSelection(LineFillAttr{static_cast<COLORREF>(Pick(r, 9)), 0, 1, 2, 0});
         if (Pick(r, 2)) Current().ClearSelection();
     }},
    {"copy and paste",
     [](std::mt19937& r) {
         g_document.ClearClipboard();
         for (int n = Pick(r, 3); n > 0; --n) {
             if (CDrawShape* f = SomeFigure(r)) g_document.CopyToClipboard(*f);
         }
         g_document.PasteClipboard(&Current(), Near(r, 35), Near(r, 139));
     }},
    {"edits of a figure held across snapshots",
     [](std::mt19937& r) {
         CDrawShape* f = SomeFigure(r);
         if (!f) return;
         for (int n = 0; n < 3; ++n) {
             if (IsPath(*f)) f->AppendPoint(Near(r, 35), Near(r, 139));
             else f->MoveBoxFigure(Near(r, 0), Near(r, 0));
             if (Pick(r, 2)) PushUndo();
         }
         if (Pick(r, 2)) f->MarkDeleted();
     }},
    // Held over snapshots, a figure is seen while each snapshot finds it
    // changed: each write here changes it.
    {"a figure taken, then snapshots each followed by a write of it",
     [](std::mt19937& r) {
         CDrawShape* f = SomeFigure(r);
         PushUndo();
         if (!f) return;
         f->m_name += "'";
         for (int n = Pick(r, 3); n > 0; --n) {
             PushUndo();
             f->m_textAttr.m_screenRect.top += 1;
         }
     }},
    {"a figure written in place (a draw, a drag; no snapshot)",
     [](std::mt19937& r) {
         if (CDrawShape* f = SomeFigure(r)) {
             f->m_screenRect = RECT{Pick(r, 5), 0, 9, 9};
             f->m_auxLon = Pick(r, 2) ? 0.0 : -0.0;
         }
     }},
    {"layers",
     [](std::mt19937& r) {
         Current();
         int count = g_document.m_layers.GetSize();
         switch (Pick(r, 5)) {
             case 0: g_document.AddLayer(); break;
             case 1: g_document.SetCurrentLayer(Pick(r, count)); break;
             case 2: if (count > 1) g_document.DeleteLayer(Pick(r, count)); break;
             case 3: g_document.MoveLayer(Pick(r, count), Pick(r, count + 1)); break;
             default: Current().SetVisible(Pick(r, 2)); break;
         }
     }},
    {"undo", [](std::mt19937&) { CopyUnrecordedChange(); Undo(); }, true},
    {"undo", [](std::mt19937&) { CopyUnrecordedChange(); Undo(); }, true},
    {"redo", [](std::mt19937&) { CopyUnrecordedChange(); Redo(); }, true},
};

std::string Restored(int snapshot) {
    CDrawDocument restored;
    g_undo.m_snapshots[snapshot].RestoreInto(restored);
    return Describe(restored);
}

TEST_F(UndoSharingTest, TheDrawingsOwnOperationsUndoAndRedoAsWholeDrawingCopies) {
    SetPushUndoHandler(CopyAtPush);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        g_document.ClearDocument();
        g_undo.m_snapshots.RemoveAll();
        g_undo.m_position = 0;
        g_copies.clear();
        std::mt19937 random(seed);
        for (int n = 0; n < 400; ++n) {
            const Operation& operation = kOperations[Pick(random, static_cast<int>(std::size(kOperations)))];
            SCOPED_TRACE(testing::Message() << "step " << n << ": " << operation.name);
            size_t before = g_copies.size();
            int position = g_undo.m_position;
            operation.run(random);
            size_t pushed = g_copies.size() - before;
            int count = g_undo.m_snapshots.GetSize();
            ASSERT_GE(g_copies.size(), static_cast<size_t>(count));
            g_copies.erase(g_copies.begin(), g_copies.end() - count);
            // Each snapshot taken now holds the drawing as it was copied.
            for (int i = std::max(0, count - static_cast<int>(pushed)); i < count; ++i) {
                ASSERT_EQ(Restored(i), Describe(g_copies[static_cast<size_t>(i)])) << "snapshot " << i;
            }
            // An undo or redo that moved restored the state it moved to.
            if (operation.restores && g_undo.m_position != position && g_undo.m_position < count) {
                ASSERT_EQ(Describe(g_document), Describe(g_copies[static_cast<size_t>(g_undo.m_position)]));
            }
        }
        // Every kept state is still the one it was taken as, whatever came after.
        for (int i = 0; i < g_undo.m_snapshots.GetSize(); ++i) {
            EXPECT_EQ(Restored(i), Describe(g_copies[static_cast<size_t>(i)])) << "snapshot " << i;
        }
    }
    SetPushUndoHandler(nullptr);
}

}  // namespace

// A write past the array's log (here through its base class, which keeps no
// log) is caught by the builds' self-check; outside the tests it takes the
// snapshot again in full, so the state stored is still the live one.
TEST_F(UndoSharingTest, ASnapshotThatMissedAWriteIsTakenAgainInFull) {
#ifdef VELMORA_CHECK_UNDO
    const char* strict = std::getenv("VELMORA_STRICT_CHECKS");
    std::string saved = strict ? strict : "";
    unsetenv("VELMORA_STRICT_CHECKS");
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    AddShape(layer, MakeBox(SK_RECT, 35, 139, 0.1, 0.1));
    // The second snapshot still looks at the slots the first was given.
    PushUndo();
    PushUndo();
    CArray<CDrawShape>& untracked = g_document.m_layers[0].m_shapes;
    untracked[0].m_centerLat = 36;
    PushUndo();
    if (strict) setenv("VELMORA_STRICT_CHECKS", saved.c_str(), 1);
    ASSERT_EQ(g_undo.m_snapshots.GetSize(), 3);
    EXPECT_EQ(g_undo.m_snapshots[1].m_layers[0].m_shapes[0].m_centerLat, 35);
    EXPECT_EQ(g_undo.m_snapshots[2].m_layers[0].m_shapes[0].m_centerLat, 36);
#else
    GTEST_SKIP() << "the self-check is built in every build type but Release";
#endif
}
