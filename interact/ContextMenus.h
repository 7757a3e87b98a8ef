// The plug-in's menus: its entries in the host's map context menu (the popup
// "Velmora(&G)..." and its child, paste), and the hidden window "MenuWnd"
// that receives the commands of the plug-in's own figure menu (and the
// double-click's properties command) after the menu has returned to the
// host. The context tells the commands what they act on.
#pragma once

#include "render/HitRecords.h"
#include "res/resource.h"

#include <afxwin.h>
#include <PluginIf.h>

LRESULT CALLBACK PopupMenuCallback(int code, WPARAM view, LPARAM data);
LRESULT CALLBACK PasteMenuCallback(int code, WPARAM view, LPARAM data);

class CDrawLayer;
class CDrawShape;

// The map menu's paste: the clipboard's figures into the current layer,
// moved to a position in the storage datum; view is redrawn.
void PasteClipboardAt(UINT view, const tagGEOPOS& storagePos);

// Shows the figure menu for a hit of that kind at the cursor's screen
// position (segments add the insertion of a point) and returns when it has
// closed; its commands go to g_menuWnd, whose context names the figure.
void TrackFigureMenu(int kind, POINT cursor);

// The hidden window "MenuWnd" of the figure menu's commands.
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
    void OnProperties();
};

extern CMenuWnd* g_menuWnd;  // "MenuWnd", from Load to Close; the shell owns it
