// Compiled with the execution character set CP932, as the plug-in's
// sources are: these literals are the bytes the frame shows.
#include <PluginIf.h>

#include "HostFrame.h"
#include "SearchBox.h"
#include "View3dWindow.h"

const char HOST_FILE_MENU_TITLE[] = "ファイル(&F)";
const char HOST_QUIT_LABEL[] = "終了(&X)";
const char HOST_VIEW_MENU_TITLE[] = "表示(&V)";
const char HOST_VIEW3D_MENU_LABEL[] = "3D ビュー(&3)";
const char HOST_VIEW3D_TITLE[] = "3D ビュー";
const char HOST_SEARCH_CUE[] = "検索 (Ctrl+F)";

const char* FileMenuVerb(int positionCode) {
    switch (positionCode) {
        case HPI_MENUPOS_FILE_OPEN:
            return "開く";
        case HPI_MENUPOS_FILE_NEW:
            return "新規作成";
        case HPI_MENUPOS_FILE_SAVE:
            return "上書き保存";
        case HPI_MENUPOS_FILE_SAVEAS:
            return "名前を付けて保存";
        default:
            return "";
    }
}
