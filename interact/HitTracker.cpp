#include "interact/HitTracker.h"

CHitTracker g_hitTracker;

CHitTracker::CHitTracker() { m_records.SetSize(0, HIT_RECORD_GROWTH); }

void CHitTracker::ResetRecords() {
    m_records.RemoveAll();
    m_records.SetSize(0, HIT_RECORD_GROWTH);
    m_currentHit = -1;
    m_currentKind = HIT_NONE;
    m_recordLayer = nullptr;
}

int CHitTracker::AddRectRecord(int left, int top, int right, int bottom, int kind, int figure, int sub) {
    if (!m_accepting) {
        return -1;
    }
    return m_records.Add(HandleRecord{left, top, right, bottom, kind, figure, sub});
}

int CHitTracker::AddPointRecord(int x, int y, int kind, int figure) {
    return AddRectRecord(x, y, x, y, kind, figure, -1);
}
