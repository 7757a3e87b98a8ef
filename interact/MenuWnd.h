// The hidden window "MenuWnd": it receives the commands of the plug-in's own
// popup menus (and the double-click's properties command), after the menu
// has returned to the host. The context tells the commands what they act on.
#pragma once

#include "interact/HitTracker.h"
#include "res/resource.h"

#include <afxwin.h>
#include <PluginIf.h>

class CDrawLayer;
class CDrawShape;

class CMenuWnd : public CWnd {
public:
    CMenuWnd() = default;

    void SetContext(CDrawLayer* layer, const HandleRecord& record, int hitKind, const tagGEOPOS& clickPos);

    CDrawLayer* m_layer = nullptr;
    HandleRecord m_record = {};
    int m_hitKind = HIT_NONE;
    tagGEOPOS m_clickPos = {0, 0};

    DECLARE_MESSAGE_MAP()

private:
    // The figure the context names; null when it is gone.
    CDrawShape* Figure() const;
    void OnCut();
    void OnCopy();
    void OnToTop();
    void OnToBottom();
    void OnDelete();
    void OnInsertPoint();
};
