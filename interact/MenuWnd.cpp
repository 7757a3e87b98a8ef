#include "interact/MenuWnd.h"

BEGIN_MESSAGE_MAP(CMenuWnd, CWnd)
END_MESSAGE_MAP()

void CMenuWnd::SetContext(CDrawLayer* layer, const HandleRecord& record, int hitKind, const tagGEOPOS& clickPos) {
    m_layer = layer;
    m_record = record;
    m_hitKind = hitKind;
    m_clickPos = clickPos;
}
