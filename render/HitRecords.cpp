/*
 * Stores hit records as they are drawn; a point goes in as a rectangle without extent, so both
 * kinds pass the same accepting check.
 */
#include "render/HitRecords.h"

CHitRecords g_hitRecords;

CHitRecords::CHitRecords() { m_records.SetSize(0, HIT_RECORD_GROWTH); }

void CHitRecords::RemoveAll() {
    m_records.RemoveAll();
    m_records.SetSize(0, HIT_RECORD_GROWTH);
    ++m_serial;
}

int CHitRecords::AddRectRecord(int left, int top, int right, int bottom, int kind, int figure, int sub) {
    // A refused record leaves m_serial alone, as the list is unchanged.
    if (!m_accepting) {
        return -1;
    }
    ++m_serial;
    return m_records.Add(HandleRecord{left, top, right, bottom, kind, figure, sub});
}

int CHitRecords::AddPointRecord(int x, int y, int kind, int figure) {
    return AddRectRecord(x, y, x, y, kind, figure, -1);
}
