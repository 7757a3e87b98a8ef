#include "interact/MenuWnd.h"

BEGIN_MESSAGE_MAP(CMenuWnd, CWnd)
END_MESSAGE_MAP()
