/*
 * Describes the state of a host session as one JSON object. BuildHostReport opens the root object
 * and passes the same JsonWriter to the Write functions in turn, and each adds its own keys to
 * whatever object is open. Their calls must therefore stay balanced: one value after each key, and
 * an end for each begin. The data comes from the session's registries and map, from the live
 * windows through Win32 calls, and from the modal driver's list of requests. Code page 932 text
 * passes through Cp932ToUtf8 before it is written.
 */
#include "HostReport.h"

#include <vplatform/observe.h>
#include <vplatform/modal_driver.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/Cp932.h"
#include "HostServices.h"
#include "HostSession.h"
#include "ScriptPanels.h"
#include "common/JsonWriter.h"

namespace {

// A fixed-size text field of the info record, which the plug-in may not
// have terminated.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Returns the window's text in its own code page, so callers convert it. The buffer has one byte
// more than the length for the terminating zero, which the final resize drops: a 5-byte text uses
// 6 bytes and comes back as 5. No text or a failed call gives an empty string.
std::string WindowText(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void WritePlugin(JsonWriter& json, const HostSession& session) {
    const tagPLUGININFO& info = session.Info();
    json.Key("plugin");
    json.BeginObject();
    json.Key("file");
    json.String(session.Module().Path());
    json.Key("loaded");
    json.Bool(session.PluginLoaded());
    json.Key("refused");
    json.Bool(session.PluginRefused());
    json.Key("name");
    json.String(Cp932ToUtf8(FieldText(info.name, sizeof info.name)));
    json.Key("version");
    json.String(Cp932ToUtf8(FieldText(info.version, sizeof info.version)));
    json.Key("copyright");
    json.String(Cp932ToUtf8(FieldText(info.copyright, sizeof info.copyright)));
    json.Key("flags");
    json.Integer(info.flags);
    json.EndObject();
}

// With askPlugin false no callback is made: menu items fall back to their stored text and have no
// "enabled" key, and context menus get an empty text.
void WriteMenus(JsonWriter& json, const PluginRegistry& registry, bool askPlugin) {
    json.Key("menus");
    json.BeginArray();
    for (const MenuItem& item : registry.AllMenuItems()) {
        json.BeginObject();
        json.Key("code");
        json.Integer(item.positionCode);
        json.Key("id");
        json.Integer(item.id);
        json.Key("text");
        json.String(Cp932ToUtf8(askPlugin ? registry.MenuLabel(item) : item.text));
        if (askPlugin) {
            json.Key("enabled");
            json.Bool(registry.MenuEnabled(item));
        }
        json.EndObject();
    }
    json.EndArray();

    json.Key("context_menus");
    json.BeginArray();
    for (const ContextMenuItem& item : registry.ContextMenus()) {
        json.BeginObject();
        json.Key("id");
        json.Integer(item.id);
        json.Key("parent");
        json.Integer(item.parent);
        json.Key("text");
        json.String(askPlugin ? Cp932ToUtf8(registry.ContextMenuLabel(item)) : "");
        json.EndObject();
    }
    json.EndArray();
}

// One control: id, window class, rectangle in the client coordinates of
// `origin`, text, whether it shows and is enabled, a button's check state,
// a list's selection and a scroll bar's position.
void WriteControl(JsonWriter& json, HWND child, HWND origin, bool listItems = false) {
    char className[64] = {};
    GetClassNameA(child, className, sizeof(className));
    RECT rect;
    GetWindowRect(child, &rect);
    // ScreenToClient converts one point at a time, so the rectangle goes through as two corners.
    // If the origin's client area starts at screen (100, 50), a child from (110, 70) to (160, 90)
    // is written as 10, 20, 60, 40.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(origin, &corners[0]);
    ScreenToClient(origin, &corners[1]);
    json.Key("id");
    json.Integer(GetDlgCtrlID(child));
    json.Key("kind");
    json.String(className);
    json.Key("rect");
    json.BeginArray();
    for (LONG v : {corners[0].x, corners[0].y, corners[1].x, corners[1].y}) json.Integer(v);
    json.EndArray();
    json.Key("text");
    json.String(Cp932ToUtf8(WindowText(child)));
    json.Key("visible");
    json.Bool(IsWindowVisible(child) != FALSE);
    json.Key("enabled");
    json.Bool(IsWindowEnabled(child) != FALSE);
    // Window class names are case-insensitive in Windows, hence the comparison without case. Only
    // a button gets "checked" and only a combo box "selection".
    if (strcasecmp(className, "Button") == 0) {
        json.Key("checked");
        json.Integer(static_cast<int>(SendMessageA(child, BM_GETCHECK, 0, 0)));
    } else if (strcasecmp(className, "ComboBox") == 0) {
        // The value is -1 when no item is selected.
        json.Key("selection");
        json.Integer(static_cast<int>(SendMessageA(child, CB_GETCURSEL, 0, 0)));
        if (listItems) {
            json.Key("items");
            json.BeginArray();
            // On failure the count is negative, so the loop is skipped and the array stays empty.
            int count = static_cast<int>(SendMessageA(child, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                int length = static_cast<int>(SendMessageA(child, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
                // The item and its terminating zero.
                std::string item(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
                // An empty item or a failed length query skips the fetch but still writes an empty
                // string, so places in the array keep matching the combo box's indexes.
                if (length > 0) SendMessageA(child, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
                // Cuts the buffer at its first zero, which removes the terminator that
                // CB_GETLBTEXT stores.
                item.resize(std::strlen(item.c_str()));
                json.String(Cp932ToUtf8(item));
            }
            json.EndArray();
        }
    }
    // A scroll bar of the control, or the control itself: its position.
    if (HWND bar = ScrollBarOf(child)) {
        json.Key("scroll");
        json.Integer(static_cast<int>(SendMessageA(bar, SBM_GETPOS, 0, 0)));
    }
}

// Every control of a panel, in creation order.
void WritePanelControls(JsonWriter& json, const PluginRegistry& registry, const char* name) {
    json.Key(name);
    HWND panel = PanelWindowNamed(registry, name);
    // Null means that the panel has no window, while an empty array means a window without
    // controls.
    if (!panel) {
        json.Null();
        return;
    }
    json.BeginArray();
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        json.BeginObject();
        // Only direct children are listed, with the panel itself as the origin of their
        // rectangles. The items of combo boxes are left out here, unlike in dialogs.
        WriteControl(json, child, panel);
        json.EndObject();
    }
    json.EndArray();
}

// Every window inside an open dialog, depth first: a page of a sheet or a
// compound control lists its own controls after it, with its id as "parent".
void WriteDialogControls(JsonWriter& json, HWND parent, HWND dialog) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        json.BeginObject();
        WriteControl(json, child, dialog, true);
        json.Key("parent");
        // The dialog's direct children report 0 as their parent, and deeper controls report the id
        // of the window that holds them.
        json.Integer(parent == dialog ? 0 : GetDlgCtrlID(parent));
        json.EndObject();
        // The child's object is closed before this call, so nested controls follow it in the same
        // flat array instead of lying inside it. Passing the same dialog on keeps all rectangles
        // in the dialog's client coordinates.
        WriteDialogControls(json, child, dialog);
    }
}

void WriteRectArray(JsonWriter& json, const RECT& rect) {
    json.BeginArray();
    for (LONG v : {rect.left, rect.top, rect.right, rect.bottom}) json.Integer(v);
    json.EndArray();
}

// A window's whole rectangle and its client area on the screen, and its style
// flags: where the frame and caption lie.
void WriteWindowPlace(JsonWriter& json, HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    RECT client{};
    GetClientRect(hwnd, &client);
    // GetClientRect answers in client coordinates, with the top left corner at 0, 0. Both corners
    // are moved to the screen so that "client" can be compared directly with "rect".
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ClientToScreen(hwnd, &corners[0]);
    ClientToScreen(hwnd, &corners[1]);
    json.Key("rect");
    WriteRectArray(json, rect);
    json.Key("client");
    WriteRectArray(json, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    json.Key("style");
    // Going through DWORD keeps the number positive when the top bit is set: a style of just
    // WS_POPUP is written as 2147483648.
    json.Integer(static_cast<long long>(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE))));
}

// The modal dialogs on the screen (a report written from a dialog's steps).
void WriteOpenDialogs(JsonWriter& json) {
    json.Key("dialogs");
    json.BeginArray();
    // Top-level windows are the children of the desktop window, so this walk meets them in
    // z-order, topmost first.
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(top, className, sizeof(className));
        // "#32770" is the system's class for dialog boxes. A longer class name is cut to fit the
        // buffer and cannot match by accident.
        if (std::strcmp(className, "#32770") != 0 || !IsWindowVisible(top) || (GetWindowLongA(top, GWL_STYLE) & WS_CHILD))
            continue;
        json.BeginObject();
        json.Key("caption");
        json.String(Cp932ToUtf8(WindowText(top)));
        WriteWindowPlace(json, top);
        json.Key("controls");
        json.BeginArray();
        WriteDialogControls(json, top, top);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

// The tooltip on the screen, if one shows: its text and screen rectangle.
void WriteShownToolTip(JsonWriter& json) {
    json.Key("tooltip");
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(top, className, sizeof(className));
        // The first visible tooltip in z-order is the one reported. The return below then keeps
        // the null after the loop from adding a second value to the key.
        if (strcasecmp(className, TOOLTIPS_CLASS) != 0 || !IsWindowVisible(top)) continue;
        RECT rect;
        GetWindowRect(top, &rect);
        json.BeginObject();
        json.Key("text");
        json.String(Cp932ToUtf8(WindowText(top)));
        json.Key("rect");
        json.BeginArray();
        for (LONG v : {rect.left, rect.top, rect.right, rect.bottom}) json.Integer(v);
        json.EndArray();
        json.EndObject();
        return;
    }
    json.Null();
}

// Combines what the registry holds (panels, hooks, layers, the feature bar and the last panel
// move) with what is on the screen at this moment (windows, panel controls, tooltip and dialogs).
void WriteRegistries(JsonWriter& json, const PluginRegistry& registry) {
    json.Key("panels");
    json.BeginArray();
    for (const DialogPanel& panel : registry.Panels()) {
        json.BeginObject();
        json.Key("id");
        json.Integer(panel.id);
        json.Key("title");
        json.String(Cp932ToUtf8(panel.title));
        json.EndObject();
    }
    json.EndArray();

    json.Key("hooks");
    json.BeginArray();
    for (const HookRecord& hook : registry.Hooks()) {
        json.BeginObject();
        json.Key("kind");
        json.Integer(hook.kind);
        json.Key("flags");
        json.Integer(hook.entry.flags);
        json.EndObject();
    }
    json.EndArray();

    json.Key("layers");
    json.BeginArray();
    for (const LayerRecord& layer : registry.Layers()) {
        json.BeginObject();
        json.Key("id");
        json.Integer(layer.id);
        json.Key("flags");
        json.Integer(layer.flags);
        json.EndObject();
    }
    json.EndArray();

    json.Key("windows");
    json.BeginArray();
    for (const vp::WindowInfo& window : vp::ListWindows()) {
        json.BeginObject();
        json.Key("name");
        json.String(Cp932ToUtf8(window.text));
        json.Key("class");
        json.String(Cp932ToUtf8(window.className));
        json.Key("parent");
        // Stays empty for a window without a parent, so "parent" is always a string.
        char parent[256] = "";
        if (window.parent) GetWindowTextA(window.parent, parent, sizeof parent);
        json.String(Cp932ToUtf8(parent));
        json.Key("visible");
        json.Bool(IsWindowVisible(window.hwnd) != FALSE);
        WriteWindowPlace(json, window.hwnd);
        json.EndObject();
    }
    json.EndArray();

    const FeatureBarPanel& shown = registry.ShownFeatureBar();
    json.Key("feature_bar");
    json.BeginObject();
    json.Key("title");
    json.String(Cp932ToUtf8(shown.title));
    json.Key("window");
    // The kept handle can outlast its window, so IsWindow is asked before the text is read, and a
    // window that is gone is written as null.
    if (shown.window && IsWindow(shown.window))
        json.String(Cp932ToUtf8(WindowText(shown.window)));
    else
        json.Null();
    json.EndObject();

    json.Key("controls");
    // The panels' controls sit in an object of their own, which keeps this "layers" key apart from
    // the list of layer records above.
    json.BeginObject();
    WritePanelControls(json, registry, "palette");
    WritePanelControls(json, registry, "layers");
    json.EndObject();
    WriteShownToolTip(json);
    WriteOpenDialogs(json);

    json.Key("panel_move");
    // Holds no value until a move has been recorded, and is then written as null.
    if (const std::optional<PanelMove>& move = registry.LastPanelMove()) {
        json.BeginObject();
        json.Key("panel");
        json.Integer(move->panelId);
        json.Key("x");
        json.Integer(move->at.x);
        json.Key("y");
        json.Integer(move->at.y);
        json.EndObject();
    } else {
        json.Null();
    }
}

// Lists the requests that the modal driver holds, in its order. This differs from "dialogs", which
// shows the dialog windows visible right now.
void WriteModal(JsonWriter& json) {
    json.Key("modal");
    json.BeginArray();
    for (const vp::ModalRequest& request : vp::GetModalDriver().Requests()) {
        json.BeginObject();
        json.Key("kind");
        json.String(request.kind);
        json.Key("text");
        json.String(Cp932ToUtf8(request.text));
        json.Key("caption");
        json.String(Cp932ToUtf8(request.caption));
        json.Key("flags");
        json.Integer(request.flags);
        if (request.kind == "colour") {
            // RRGGBB, as the initial colour in text.
            json.Key("customColours");
            json.BeginArray();
            for (COLORREF colour : request.colours) {
                char hex[8];
                // A COLORREF keeps red in its lowest byte, so the parts are taken out one by one:
                // 0x0000FF becomes "FF0000". The six digits and the terminator fit the 8-byte
                // buffer.
                std::snprintf(hex, sizeof hex, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
                json.String(hex);
            }
            json.EndArray();
        }
        json.EndObject();
    }
    json.EndArray();
}

void WriteProfile(JsonWriter& json, const ProfileStore& profiles) {
    json.Key("profile");
    json.BeginObject();
    // Without a stored profile for the plug-in the object is written empty, so the "profile" key
    // is there in both cases.
    if (const Profile* profile = profiles.FindProfile(HostSession::PLUGIN_ID)) {
        for (const auto& [key, value] : profile->Entries()) {
            json.Key(Cp932ToUtf8(key));
            json.String(Cp932ToUtf8(value));
        }
    }
    json.EndObject();
}

// Adds five keys to the root object, not one: "view", "map_paints", "updates", "tool" and
// "cursor". The centre is written as latitude, then longitude.
void WriteViewState(JsonWriter& json, const MapSession& map) {
    const MapView& view = map.View();
    SIZE size = view.ViewSize();
    json.Key("view");
    json.BeginObject();
    json.Key("width");
    json.Integer(size.cx);
    json.Key("height");
    json.Integer(size.cy);
    json.Key("center");
    json.BeginArray();
    json.Number(view.Centre().lat);
    json.Number(view.Centre().lon);
    json.EndArray();
    json.Key("zoom");
    json.Number(view.Zoom());
    json.Key("datum");
    json.Integer(map.ViewDatum());
    json.EndObject();
    json.Key("map_paints");
    json.Integer(map.MapPaintCount());

    json.Key("updates");
    json.Integer(map.UpdateCount());

    // The rubber-band tool while one runs: its kind, where it started and,
    // for the line tool, how many points it holds.
    const ToolState& tool = map.Tool().State();
    json.Key("tool");
    // The state is read only while the tool is armed, and null stands for no running tool.
    if (map.Tool().Armed()) {
        json.BeginObject();
        json.Key("kind");
        json.String(ToolKindName(tool.kind));
        json.Key("view");
        json.Integer(tool.view);
        json.Key("x");
        json.Integer(tool.start.x);
        json.Key("y");
        json.Integer(tool.start.y);
        json.Key("points");
        json.Integer(static_cast<long long>(tool.points.size()));
        json.EndObject();
    } else {
        json.Null();
    }

    json.Key("cursor");
    if (HCURSOR cursor = map.MapCursor())
        json.String(vp::DescribeCursor(cursor));
    else
        json.Null();
}

// What the view paints under the layers: the terrain, or a raster file
// with how many of its tiles were read and are kept.
void WriteBaseMap(JsonWriter& json, const MapSession& map) {
    // One Info() result supplies the kind, path and tile figures, while the datum is asked of the
    // map session under the base map's id.
    BaseMapInfo info = map.BaseMap().Info();
    json.Key("base_map");
    json.BeginObject();
    json.Key("kind");
    json.String(info.kind);
    json.Key("path");
    if (info.path.empty())
        json.Null();
    else
        json.String(info.path);
    json.Key("datum");
    json.Integer(map.MapDatum(MapSession::BASE_MAP_ID));
    json.Key("tile_reads");
    json.Integer(info.tileReads);
    json.Key("tiles_cached");
    json.Integer(info.tilesCached);
    json.Key("cached_bytes");
    json.Integer(info.cachedBytes);
    json.EndObject();
}

// The 3D view: whether it is open and, while it is, how it is seen and how
// many samples the hooks coloured and changed.
void WriteView3d(JsonWriter& json, const HostView3d& view3d) {
    const HostView3d& view = view3d;
    json.Key("view3d");
    json.BeginObject();
    json.Key("open");
    json.Bool(view.IsOpen());
    json.Key("id");
    // Only the id depends on the view being open. The camera and sample figures below are written
    // in either case, so "open" tells whether they belong to a view on show.
    if (view.IsOpen())
        json.Integer(HOST_VIEW3D_ID);
    else
        json.Null();
    json.Key("turn");
    json.Number(view.Camera().turn);
    json.Key("tilt");
    json.Number(view.Camera().tilt);
    json.Key("zoom");
    json.Number(view.Camera().zoom);
    json.Key("samples");
    json.Integer(view.Scene().samplesColoured);
    json.Key("samples_changed");
    json.Integer(view.Scene().samplesChanged);
    json.EndObject();
}

// Writes the registered targets first and then the hits of the search. Each hit carries a target
// id beside its position.
void WriteSearch(JsonWriter& json, const SearchRegistry& search) {
    json.Key("search_targets");
    json.BeginArray();
    for (const SearchTarget& target : search.Targets()) {
        json.BeginObject();
        json.Key("id");
        json.Integer(target.id);
        json.Key("parent");
        json.Integer(target.parent);
        json.Key("kind");
        json.Integer(target.kind);
        json.Key("name");
        json.String(Cp932ToUtf8(target.name));
        json.EndObject();
    }
    json.EndArray();

    json.Key("search");
    json.BeginArray();
    for (const SearchHit& hit : search.Results()) {
        json.BeginObject();
        json.Key("text");
        json.String(Cp932ToUtf8(hit.text));
        json.Key("label");
        json.String(Cp932ToUtf8(hit.label));
        json.Key("lat");
        json.Number(hit.lat);
        json.Key("lon");
        json.Number(hit.lon);
        json.Key("code");
        json.Integer(hit.code);
        json.Key("target");
        json.Integer(hit.targetId);
        json.EndObject();
    }
    json.EndArray();
}

// The frame's search field, null while the frame is not shown: its text,
// whether its list is open, the list's rows and the one selected, and why
// the last search threw a hook's answer away ("" when it did not).
void WriteSearchField(JsonWriter& json, const HostServices& host) {
    json.Key("search_field");
    if (!host.Windows().searchField) {
        json.Null();
        return;
    }
    const HostSearchBox& box = host.SearchBox();
    json.BeginObject();
    json.Key("text");
    json.String(Cp932ToUtf8(box.FieldText()));
    json.Key("open");
    json.Bool(box.ListOpen());
    json.Key("items");
    json.BeginArray();
    for (const std::string& row : box.Rows()) json.String(Cp932ToUtf8(row));
    json.EndArray();
    json.Key("selected");
    // Row 0 is a valid selection, so only a negative number counts as none and becomes null.
    if (box.SelectedRow() >= 0)
        json.Integer(box.SelectedRow());
    else
        json.Null();
    json.Key("error");
    json.String(box.Error());
    json.EndObject();
}

}  // namespace

// Writes the whole report from the session as it stands, without changing the session object, and
// returns the finished text. The order of the calls below is the order of the keys.
std::string BuildHostReport(const HostSession& session) {
    // Labels and enabled states come from the plug-in's callbacks, which
    // are only there while it runs.
    bool askPlugin = session.PluginLoaded();
    const HostServices& host = session.Host();
    JsonWriter json;
    json.BeginObject();
    json.Key("version");
    json.Integer(host.Version());
    WritePlugin(json, session);
    WriteMenus(json, host.Registry(), askPlugin);
    WriteRegistries(json, host.Registry());
    WriteModal(json);
    WriteProfile(json, host.Profiles());
    WriteViewState(json, host.Map());
    WriteBaseMap(json, host.Map());
    WriteView3d(json, host.View3d());
    WriteSearch(json, host.Search());
    WriteSearchField(json, host);
    // Tests whether there is a value, not what it is, so a code of 0 is still written. Before the
    // session closes the key is absent instead of null.
    if (session.Closed()) {
        json.Key("closed");
        json.Integer(*session.Closed());
    }
    json.EndObject();
    return json.Text();
}
