#include "shell/Lifecycle.h"

#include "interact/ContextMenus.h"
#include "interact/DrawingLayer.h"
#include "interact/MapViewHook.h"
#include "interact/ReplacedLayers.h"
#include "model/Document.h"
#include "model/DrawingFile.h"
#include "model/Undo.h"
#include "render/DrapeIndex.h"
#include "render/View3dHook.h"
#include "res/resource.h"
#include "shell/FileCommands.h"
#include "shell/PluginState.h"
#include "shell/SearchHook.h"
#include "ui/FeatureBar.h"
#include "ui/Theme.h"
#include "ui/ToolPalette.h"

#include <cstring>

namespace {

// Fits text into a fixed-size record field. strncpy writes no terminator when the text fills its
// count, so the last byte is set by hand: with a width of 8, at most 7 bytes of text are kept.
// width must be at least 1.
void CopyField(char* field, size_t width, LPCSTR text) {
    std::strncpy(field, text, width - 1);
    field[width - 1] = '\0';
}

void AddHook(int kind, HPI_CALLBACK callback, DWORD flags) {
    tagHOOKENTRY entry = {};
    entry.size = sizeof entry;
    entry.pluginId = g_pluginId;
    entry.callback = callback;
    entry.flags = flags;
    HPI_AddHook(kind, &entry);
}

}  // namespace

int WINAPI Init(tagPLUGININFO* info, unsigned pluginId) {
    g_pluginId = pluginId;
    // The refusal comes before info is touched, so a host that is too old gets back an unfilled
    // record.
    if (HPI_GetVersion() < PLUGIN_MIN_HOST_VERSION) {
        AfxMessageBox("Velmora\nAlveronのバージョンが古いためこのプラグインは使用できません.\n"
                      "Alveron３Ｄをバーションアップしてください.",
                      MB_ICONINFORMATION);
        return 0;
    }
    info->size = sizeof(tagPLUGININFO);
    info->flags = 1;
    CopyField(info->name, sizeof info->name, PLUGIN_NAME);
    CopyField(info->version, sizeof info->version, PLUGIN_VERSION);
    CopyField(info->copyright, sizeof info->copyright, PLUGIN_COPYRIGHT);

    g_toolImages.Create(TOOL_IMAGE_SIZE, TOOL_IMAGE_SIZE, ILC_COLORDDB | ILC_MASK, 0, 6);
    CBitmap strip;
    // The image list takes its own copy of the pictures, so strip may go out of scope. If the
    // resource does not load, the list stays empty and Init still succeeds.
    if (strip.LoadBitmap(IDB_TOOL_IMAGES)) {
        g_toolImages.Add(&strip, TOOL_IMAGE_MASK_COLOUR);
    }
    return 1;
}

int Load() {
    BindTheme();
    // A drag or a hit record must not outlive the layers it points into.
    SetLayersReplacedHandler(&ForgetReplacedLayers);
    // The layer panel repaints what the drawing announces.
    SetLayerListChangedHandler(&RefreshLayerPanel);
    // The interaction reads and shows the palette's tool and attributes.
    LinkPaletteToInteraction();
    // Undo and redo give a drawing back with the name of its file.
    SetDrawingFileHandlers(&DataFile, &SetDataFile);

    g_menuWnd = new CMenuWnd;
    g_menuWnd->CreateEx(0, nullptr, "MenuWnd", 0, RECT{0, 0, 100, 100}, CWnd::FromHandle(HPI_GetMainWnd()),
                        IDW_MENU_WINDOW);

    HPI_AddMenu(g_pluginId, HPI_MENUPOS_FILE_OPEN, "Velmora 図形ファイル", &FileOpenCallback);
    HPI_AddMenu(g_pluginId, HPI_MENUPOS_FILE_OPEN, "Velmora 図形ファイルから追加", &FileAddCallback);
    HPI_AddMenu(g_pluginId, HPI_MENUPOS_FILE_NEW, "Velmora 図形ファイル", &FileNewCallback);
    HPI_AddMenu(g_pluginId, HPI_MENUPOS_FILE_SAVE, "Velmora 図形ファイル", &FileSaveCallback);
    HPI_AddMenu(g_pluginId, HPI_MENUPOS_FILE_SAVEAS, "Velmora 図形ファイル", &FileSaveAsCallback);

    UINT popupId = HPI_AddPopupContextMenu(g_pluginId, 0, &PopupMenuCallback, 1);
    HPI_AddChildContextMenu(g_pluginId, popupId, &PasteMenuCallback);

    g_toolPalette = new CToolPalette;
    g_toolPalette->Create(IDD_TOOL_PALETTE, CWnd::FromHandle(HPI_GetParentDialogPanel()));
    g_panelId = HPI_AddDialogPanel(g_toolPalette->GetSafeHwnd(), "Velmora ツール");

    AddHook(HPI_HOOK_MAPVIEW, &MapViewHook, 0);
    AddHook(HPI_HOOK_SEARCH, &SearchHook, 0);
    AddHook(HPI_HOOK_VIEW3D, &View3dHook, 13);

    g_layerId = HPI_AddLayer(g_pluginId, &DrawingLayerCallback, 20);

    CString path = DataFile();
    CreateLayerPanel();

    int read = path.IsEmpty() ? DRAWING_READ : ReadDrawing(path, 0);
    if (!path.IsEmpty() && read == DRAWING_READ) {
        RefreshLayerPanel();
    } else {
        if (read != DRAWING_READ) {
            // A file that is damaged, refused or no file at all must not be
            // replaced by what could be read of it: the next save asks for
            // a name.
            SetDataFile("");
        }
        g_document.GetCurrentLayer(1);
        SetModified(0);
    }
    return 1;
}

int Close() {
    if (IsModified()) {
        CString path = DataFile();
        CString question;
        if (!path.IsEmpty()) {
            question.Format("Velmora 図形データが変更されています. データを保存しますか？\n\n%s", path.GetString());
        } else {
            question = "Velmora 図形データが変更されています. データを保存しますか？";
        }
        int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONINFORMATION);
        if (answer == IDCANCEL) {
            return 0;
        }
        if (answer == IDYES && !SaveCurrentDrawing()) {
            // Closing now would lose the drawing the user wanted kept; the
            // host stays up so that they can try again or answer No.
            return 0;
        }
    }
    RemoveLayerPanel();
    if (g_menuWnd) {
        g_menuWnd->DestroyWindow();
        delete g_menuWnd;
        g_menuWnd = nullptr;
    }
    return 1;
}

void Release() {
    if (g_toolPalette) {
        g_toolPalette->DestroyWindow();
        delete g_toolPalette;
        g_toolPalette = nullptr;
    }
    HPI_RemoveDialogPanel(g_panelId);
    DestroyDrapeIndex();
}

int About() {
    return MessageBoxA(HPI_GetMainWnd(), "Velmora\nVer " PLUGIN_VERSION "\n" PLUGIN_COPYRIGHT, "Velmora プラグイン",
                       MB_ICONINFORMATION);
}
