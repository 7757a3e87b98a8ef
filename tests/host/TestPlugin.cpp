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
//
// Map input: a map-view hook (kind 3) and the layer log every code they get
// under events, entries separated by ";": "L601 X Y LAT LON" (layer),
// "H310 X Y LAT LON" (hook), "L602 X Y" for the pointer records, "L603 ID"
// for a snap query, "H350 N LAT LON ..." and "H351 LAT LON LAT LON" for tool
// results (" dirty" when a point's reserved bytes are not zero), "H320" and
// "H353" for the queries, "M100 ID X Y LAT LON" when the map menu's child
// entry runs, "C<ID> <NOTIFY> <1 when lparam is the button>" for a
// WM_COMMAND to its palette. What it answers:
//   answer_<CODE>=N  the answer to that code (default 0)
//   arm=line|box|ellipse  layer code 602 arms that host tool at the press
//                (answering 1)
//   snap_dlat, snap_dlon  with answer_603, the snap answer is the position
//                under the pointer moved by these degrees; without them the
//                answer holds no entry
//   cursor_353=1 code 353 sets the four-headed cursor before answering
//   palette=1    registers a dialog panel "Velmora ツール" with a button
//                23403, as the real palette is titled
//   dialogs=1    registers two menu items under position code 20: item 1
//                runs the colour dialog (CC_RGBINIT | CC_FULLOPEN) on the
//                profile's colour_init (RRGGBB), custom colour 0 that colour
//                and the rest black, and stores "colour" (RRGGBB, or
//                "cancelled"); item 2 runs a modal rename dialog of its own
//                resources (an edit 30 holding "古い名前" and an OK button) and
//                stores what the edit holds at OK as "name", or "cancelled"
// Compiled with the code page 932 execution charset, like a real plug-in.
#include <PluginIf.h>
#include <vplatform/resources.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

UINT g_pluginId = 0;
UINT g_targetId = 0;
tagSEARCHRESULT g_result{};
std::string g_resultText;

void LogEvent(const std::string& entry) {
    std::string events = HPI_GetProfileString(g_pluginId, "events", "");
    HPI_WriteProfileString(g_pluginId, "events", (events.empty() ? entry : events + ";" + entry).c_str());
}

std::string PosText(const tagGEOPOS& pos) {
    char text[80];
    std::snprintf(text, sizeof text, "%.17g %.17g", pos.lat, pos.lon);
    return text;
}

std::string MouseText(const MapMouseData& data) {
    return std::to_string(data.x) + " " + std::to_string(data.y) + " " + PosText(data.pos);
}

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

// The map menu's child entry: records where the menu was opened.
LRESULT CALLBACK ContextChildProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HPI_MENU_LABEL) {
        *reinterpret_cast<const char**>(lparam) = "貼り付け";
        return 1;
    }
    if (code == HPI_MENU_RUN)
        LogEvent("M100 " + std::to_string(wparam) + " " + MouseText(*reinterpret_cast<const MapMouseData*>(lparam)));
    return 0;
}

constexpr int RENAME_DIALOG_ID = 500;
constexpr int RENAME_EDIT_ID = 30;

const vp::DialogItemTemplate RENAME_ITEMS[] = {
    {"EDIT", "", RENAME_EDIT_ID, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 7, 18, 187, 14},
    {"BUTTON", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 90, 38, 50, 14},
};
const vp::DialogTemplate RENAME_DIALOG{WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 201, 59, "名前変更", nullptr,
                                       9, RENAME_ITEMS, 2};
const vp::ResourceEntry RESOURCES[] = {{vp::RES_DIALOG, RENAME_DIALOG_ID, &RENAME_DIALOG}};
HINSTANCE g_resources = nullptr;

INT_PTR CALLBACK RenameProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        SetDlgItemTextA(dialog, RENAME_EDIT_ID, "古い名前");
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wparam) == IDOK) {
        char name[64];
        GetDlgItemTextA(dialog, RENAME_EDIT_ID, name, sizeof name);
        HPI_WriteProfileString(g_pluginId, "name", name);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK RenameMenuProc(int code, WPARAM, LPARAM) {
    if (code != HPI_MENU_RUN) return 0;
    if (DialogBoxParamA(g_resources, MAKEINTRESOURCEA(RENAME_DIALOG_ID), HPI_GetMainWnd(), RenameProc, 0) != IDOK)
        HPI_WriteProfileString(g_pluginId, "name", "cancelled");
    return 1;
}

LRESULT CALLBACK ColourMenuProc(int code, WPARAM, LPARAM) {
    if (code != HPI_MENU_RUN) return 0;
    unsigned long init = std::strtoul(HPI_GetProfileString(g_pluginId, "colour_init", "000000"), nullptr, 16);
    COLORREF initial = RGB((init >> 16) & 0xFF, (init >> 8) & 0xFF, init & 0xFF);
    COLORREF custom[16] = {initial};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = HPI_GetMainWnd();
    cc.rgbResult = initial;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    char text[16] = "cancelled";
    if (ChooseColorA(&cc))
        std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(cc.rgbResult), GetGValue(cc.rgbResult),
                      GetBValue(cc.rgbResult));
    HPI_WriteProfileString(g_pluginId, "colour", text);
    return 1;
}

void AddDialogs() {
    g_resources = vp::RegisterModuleResources("testplugin.hpl", RESOURCES, 1);
    HPI_AddMenu(g_pluginId, 20, "色", ColourMenuProc);
    HPI_AddMenu(g_pluginId, 20, "名前", RenameMenuProc);
}

constexpr int PALETTE_BUTTON_ID = 23403;

LRESULT CALLBACK PaletteProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) {
        int id = LOWORD(wparam);
        bool fromButton = reinterpret_cast<HWND>(lparam) == GetDlgItem(hwnd, id) && lparam != 0;
        LogEvent("C" + std::to_string(id) + " " + std::to_string(HIWORD(wparam)) + " " + (fromButton ? "1" : "0"));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

void AddPalette() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaletteProc;
    wc.lpszClassName = "TestPalette";
    RegisterClassA(&wc);
    HWND palette = CreateWindowExA(0, "TestPalette", "Velmora ツール", WS_CHILD, 0, 0, 100, 100,
                                   HPI_GetParentDialogPanel(), nullptr, nullptr, nullptr);
    CreateWindowExA(0, "BUTTON", "tool 2", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 20, 20, palette,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(PALETTE_BUTTON_ID)), nullptr, nullptr);
    HPI_AddDialogPanel(palette, "Velmora ツール");
}

LRESULT CALLBACK SearchHook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == SEARCH_REGISTER) {
        HPI_WriteProfileString(g_pluginId, "search_ready", "1");
        return 0;
    }
    if (code != SEARCH_RUN) return 0;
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

void WritePosition(const char* key, const tagGEOPOS& pos) { HPI_WriteProfileString(g_pluginId, key, PosText(pos).c_str()); }

LRESULT Answer(int code) { return HPI_GetProfileInt(g_pluginId, ("answer_" + std::to_string(code)).c_str(), 0); }

double ProfileDouble(const char* key, bool* found) {
    std::string text = HPI_GetProfileString(g_pluginId, key, "");
    *found = !text.empty();
    return *found ? std::strtod(text.c_str(), nullptr) : 0.0;
}

ToolPointEntry g_snap{};

LRESULT SnapQueryAnswer(SnapQuery* query) {
    LogEvent("L603 " + std::to_string(query->layerId));
    LRESULT answer = Answer(LAYER_SNAPQUERY);
    if (answer == 0) return 0;
    bool hasLat = false;
    bool hasLon = false;
    double dlat = ProfileDouble("snap_dlat", &hasLat);
    double dlon = ProfileDouble("snap_dlon", &hasLon);
    query->answerCount = 0;
    if (hasLat || hasLon) {
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(HPI_GetHwnd(HPI_GetActiveView()), &pointer);
        tagGEOPOS pos{};
        HPI_PixelToPos(HPI_GetActiveView(), pointer, &pos);
        g_snap = ToolPointEntry{};
        g_snap.pos = tagGEOPOS{pos.lat + dlat, pos.lon + dlon};
        query->answerCount = 1;
        query->answers = &g_snap;
    }
    return answer;
}

LRESULT PointerAnswer(int code, WPARAM view, const LayerPointerData* data) {
    LogEvent("L" + std::to_string(code) + " " + std::to_string(data->x) + " " + std::to_string(data->y));
    if (code == LAYER_LBUTTONDOWN) {
        std::string arm = HPI_GetProfileString(g_pluginId, "arm", "");
        POINT start{data->x, data->y};
        if (arm == "line") return HPI_SelectLineTool2(g_pluginId, static_cast<UINT>(view), 0, start) ? 1 : 0;
        if (arm == "box") return HPI_SelectBoxTool2(g_pluginId, static_cast<UINT>(view), 0, start) ? 1 : 0;
        if (arm == "ellipse") return HPI_SelectEllipseTool2(g_pluginId, static_cast<UINT>(view), 0, start) ? 1 : 0;
    }
    return Answer(code);
}

bool ReservedClear(const ToolPointEntry& entry) {
    for (BYTE byte : entry.reserved)
        if (byte != 0) return false;
    return true;
}

LRESULT CALLBACK MapViewHook(int code, WPARAM wparam, LPARAM lparam) {
    switch (code) {
        case MAPHOOK_LBUTTONDOWN:
        case MAPHOOK_CLEARSELECTION:
        case MAPHOOK_MOUSEMOVE:
        case MAPHOOK_DBLCLK:
            LogEvent("H" + std::to_string(code) + " " + MouseText(*reinterpret_cast<const MapMouseData*>(lparam)));
            return Answer(code);
        case MAPHOOK_QUERYDRAG:
            LogEvent("H320");
            return Answer(code);
        case MAPHOOK_SETCURSOR:
            LogEvent("H353");
            if (HPI_GetProfileInt(g_pluginId, "cursor_353", 0)) SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
            return Answer(code);
        case MAPHOOK_LINEDONE: {
            const auto* result = reinterpret_cast<const LineToolResult*>(lparam);
            std::string entry = "H350 " + std::to_string(result->count);
            bool clear = true;
            for (int i = 0; i < result->count; ++i) {
                entry += " " + PosText(result->points[i].pos);
                clear = clear && ReservedClear(result->points[i]);
            }
            LogEvent(entry + (clear ? "" : " dirty"));
            return 0;
        }
        case MAPHOOK_BOXDONE:
        case MAPHOOK_ELLIPSEDONE: {
            const auto* result = reinterpret_cast<const BoxToolResult*>(lparam);
            LogEvent("H" + std::to_string(code) + " " + PosText(result->first) + " " + PosText(result->second));
            return 0;
        }
    }
    return 0;
}

LRESULT CALLBACK LayerProc(int code, WPARAM wparam, LPARAM lparam) {
    switch (code) {
        case LAYER_MOUSEMOVE:
            LogEvent("L601 " + MouseText(*reinterpret_cast<const MapMouseData*>(lparam)));
            return Answer(code);
        case LAYER_LBUTTONDOWN:
        case LAYER_LBUTTONUP:
        case LAYER_CONTEXTMENU:
            return PointerAnswer(code, wparam, reinterpret_cast<const LayerPointerData*>(lparam));
        case LAYER_SNAPQUERY:
            return SnapQueryAnswer(reinterpret_cast<SnapQuery*>(lparam));
    }
    if (code != LAYER_DRAW) return 0;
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
    HPI_AddChildContextMenu(g_pluginId, popup, ContextChildProc);
    tagHOOKENTRY mapHook{sizeof(tagHOOKENTRY), g_pluginId, MapViewHook, 0};
    HPI_AddHook(HPI_HOOK_MAPVIEW, &mapHook);
    if (HPI_GetProfileInt(g_pluginId, "palette", 0)) AddPalette();
    if (HPI_GetProfileInt(g_pluginId, "dialogs", 0)) AddDialogs();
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
