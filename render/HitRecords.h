// Hit records: the screen rectangles and points that the renderer leaves
// for the figures of the current layer as it draws them. The interaction's
// hit tracker reads them for hit testing and dragging.
#pragma once

#include <afxwin.h>

enum HitKind {
    HIT_NONE = 0,
    HIT_LINE_VERTEX = 2,
    HIT_POLYGON_VERTEX = 3,
    HIT_RECT_HANDLE = 4,
    HIT_ELLIPSE_HANDLE = 5,
    HIT_ANCHOR = 6,
    HIT_LINE_HANDLE = 7,
    HIT_POLYGON_HANDLE = 8,
    HIT_TEXT_HANDLE = 9,
    HIT_LINE_SEGMENT = 12,
    HIT_POLYGON_SEGMENT = 13,
    HIT_RECT_OUTLINE = 16,
    HIT_ELLIPSE_OUTLINE = 17,
    HIT_TEXT_BODY = 18,
};

// One hit record, seven 32-bit ints; a point record has left = right = x
// and top = bottom = y.
struct HandleRecord {
    int left;
    int top;
    int right;
    int bottom;
    int kind;    // HitKind
    int figure;  // index in the layer's figure array
    int sub;     // vertex number, -1 for none, 0 for bounds records
};

enum { HIT_RECORD_GROWTH = 1024 };

// The records of the last drawing, in the order the figures were drawn.
// Only the current layer's drawing is recorded: the layers drawn around it
// find the list not accepting.
class CHitRecords {
public:
    CHitRecords();
    virtual ~CHitRecords() = default;

    void RemoveAll();
    void SetAccepting(int accepting) { m_accepting = accepting; }
    // The new record's index, or -1 when not accepting (nothing stored).
    int AddRectRecord(int left, int top, int right, int bottom, int kind, int figure, int sub);
    int AddPointRecord(int x, int y, int kind, int figure);

    int m_accepting = 1;
    CArray<HandleRecord> m_records;
    // Counts every change of the list, so that what is built from the
    // records knows when they are no longer the ones it was built for.
    long long m_serial = 0;
};

extern CHitRecords g_hitRecords;
