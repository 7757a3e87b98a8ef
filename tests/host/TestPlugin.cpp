// The host tests' plug-in. Its behaviour is set through its own profile:
//   refuse=1     Init shows a message and answers 0
//   keep_open=1  Close answers 0
//   paint_x=X, paint_y=Y  its layer paints that pixel of the map view magenta
//                (TEST_LAYER_COLOUR) through the draw record's context
// It registers two menu items under position code 10 (a yes/no question
// whose answer it stores, and a save dialog whose path it stores), a search hook, a layer and a map context menu.
// Its layer writes what every code 600 brought into the profile: draws (the
// count), draw_view, draw_nw and draw_se ("LAT LON"), draw_rect ("L T R B")
// and draw_seen, the colour of view pixel (5, 5) when the layer was called.
// Compiled with the code page 932 execution charset, like a real plug-in.
#include <PluginIf.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

UINT g_pluginId = 0;
UINT g_targetId = 0;
tagSEARCHRESULT g_result{};
std::string g_resultText;

LRESULT CALLBACK MenuProc(int code, WPARAM wparam, LPARAM lparam) {
    switch (code) {
        case HPI_MENU_LABEL:
            *reinterpret_cast<const char**>(lparam) = "テスト項目";
            return 1;
        case HPI_MENU_ENABLED:
            *reinterpret_cast<int*>(lparam) = HPI_GetProfileInt(g_pluginId, "menu_disabled", 0) ? 0 : 1;
            return 1;
        case HPI_MENU_RUN: {
            int answer = MessageBoxA(HPI_GetMainWnd(), "続けますか", "テスト", MB_YESNO | MB_ICONQUESTION);
            HPI_WriteProfileString(g_pluginId, "answer", answer == IDYES ? "はい" : "いいえ");
            HPI_WriteProfileInt(g_pluginId, "runs", HPI_GetProfileInt(g_pluginId, "runs", 0) + 1);
            return 1;
        }
    }
    return 0;
}

// Item 2 of code 10: asks for a file name and stores the chosen path.
LRESULT CALLBACK SaveProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code != HPI_MENU_RUN) return 0;
    char path[260] = "図面.vdr";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = HPI_GetMainWnd();
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrTitle = "名前を付けて保存";
    if (GetSaveFileNameA(&ofn)) HPI_WriteProfileString(g_pluginId, "saved", path);
    return 1;
}

LRESULT CALLBACK ContextProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HPI_MENU_LABEL) {
        *reinterpret_cast<const char**>(lparam) = "地図メニュー";
        return 1;
    }
    return 0;
}

LRESULT CALLBACK SearchHook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == 1003) {
        HPI_WriteProfileString(g_pluginId, "search_ready", "1");
        return 0;
    }
    if (code != 1004) return 0;
    auto* request = reinterpret_cast<tagSEARCHREQUEST*>(lparam);
    g_resultText = request->text;
    if (g_resultText == "broken") {
        request->resultCount = 3;
        request->results = nullptr;
        return 1;
    }
    g_result = tagSEARCHRESULT{35.5, 139.25, 0, g_resultText.c_str(), "駅", 919023, g_targetId};
    request->resultCount = 1;
    request->results = &g_result;
    return 1;
}

constexpr COLORREF TEST_LAYER_COLOUR = RGB(255, 0, 255);

void WritePosition(const char* key, const tagGEOPOS& pos) {
    char text[80];
    std::snprintf(text, sizeof text, "%.17g %.17g", pos.lat, pos.lon);
    HPI_WriteProfileString(g_pluginId, key, text);
}

LRESULT CALLBACK LayerProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code != 600) return 0;
    const auto* record = reinterpret_cast<const LayerDrawRecord*>(lparam);
    HPI_WriteProfileInt(g_pluginId, "draws", HPI_GetProfileInt(g_pluginId, "draws", 0) + 1);
    HPI_WriteProfileInt(g_pluginId, "draw_view", static_cast<int>(wparam));
    WritePosition("draw_nw", record->northWest);
    WritePosition("draw_se", record->southEast);
    char rect[80];
    std::snprintf(rect, sizeof rect, "%ld %ld %ld %ld", static_cast<long>(record->viewRect.left),
                  static_cast<long>(record->viewRect.top), static_cast<long>(record->viewRect.right),
                  static_cast<long>(record->viewRect.bottom));
    HPI_WriteProfileString(g_pluginId, "draw_rect", rect);
    HPI_WriteProfileString(g_pluginId, "draw_seen", std::to_string(GetPixel(record->dc, 5, 5)).c_str());
    int x = HPI_GetProfileInt(g_pluginId, "paint_x", -1);
    int y = HPI_GetProfileInt(g_pluginId, "paint_y", -1);
    if (x >= 0 && y >= 0) SetPixelV(record->dc, x, y, TEST_LAYER_COLOUR);
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int Init(tagPLUGININFO* info, unsigned id) {
    g_pluginId = id;
    info->size = sizeof *info;
    std::strcpy(info->name, "テストプラグイン");
    std::strcpy(info->version, "1.2");
    std::strcpy(info->copyright, "(C) Velmora テスト");
    info->flags = 1;
    if (HPI_GetProfileInt(id, "refuse", 0)) {
        MessageBoxA(nullptr, "このバージョンのホストでは動きません", "テスト", MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

extern "C" __attribute__((visibility("default"))) int Load() {
    HPI_AddMenu(g_pluginId, 10, "項目", MenuProc);
    HPI_AddMenu(g_pluginId, 10, "保存", SaveProc);
    tagHOOKENTRY hook{sizeof(tagHOOKENTRY), g_pluginId, SearchHook, 5};
    HPI_AddHook(HPI_HOOK_SEARCH, &hook);
    HPI_AddLayer(g_pluginId, LayerProc, 0);
    UINT popup = HPI_AddPopupContextMenu(g_pluginId, 0, ContextProc, 0);
    HPI_AddChildContextMenu(g_pluginId, popup, ContextProc);
    g_targetId = HPI_InsertSearchTarget(0, 1, "駅名", 0);
    HPI_WriteProfileInt(g_pluginId, "loaded", 1);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int Close() {
    return HPI_GetProfileInt(g_pluginId, "keep_open", 0) ? 0 : 1;
}

extern "C" __attribute__((visibility("default"))) void Release() {
    HPI_WriteProfileString(g_pluginId, "released", "1");
}

extern "C" __attribute__((visibility("default"))) int About() {
    MessageBoxA(HPI_GetMainWnd(), "テストプラグイン 1.2", "バージョン情報", MB_OK | MB_ICONINFORMATION);
    return 1;
}
