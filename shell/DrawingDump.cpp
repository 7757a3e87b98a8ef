/*
 * Serialises the editor's state by passing a single JsonWriter down a chain of small helpers.
 * DumpDrawingJson opens the root object and walks layers, then shapes, then points, before adding
 * the undo, tool and palette state held in globals. Output is purely sequential, so nesting and
 * key order follow the order of the calls, and each Begin needs its End on the same path.
 */
#include "shell/DrawingDump.h"

#include "common/Cp932.h"
#include "common/JsonWriter.h"
#include "interact/ToolState.h"
#include "model/Document.h"
#include "model/Undo.h"
#include "shell/PluginState.h"
#include "ui/ToolPalette.h"

namespace {

// The model keeps its strings as CP932 bytes, so they are converted here to keep the JSON valid
// UTF-8.
void Text(JsonWriter& json, const char* key, const CString& value) {
    json.Key(key);
    json.String(Cp932ToUtf8(value.Bytes()));
}

// The wide parameter takes signed and unsigned 32-bit fields alike without changing their value.
void Int(JsonWriter& json, const char* key, long long value) {
    json.Key(key);
    json.Integer(value);
}

void Real(JsonWriter& json, const char* key, double value) {
    json.Key(key);
    json.Number(value);
}

// Written as edges, not as a size: [10, 20, 110, 70] is 100 wide and 50 high.
void Rect(JsonWriter& json, const char* key, const RECT& rect) {
    json.Key(key);
    json.BeginArray();
    json.Integer(rect.left);
    json.Integer(rect.top);
    json.Integer(rect.right);
    json.Integer(rect.bottom);
    json.EndArray();
}

// Supplies its own fixed key, so it must be called while an object is open, and once per object.
void Font(JsonWriter& json, const CFontAttr& font) {
    json.Key("font");
    json.BeginObject();
    Int(json, "size", font.m_size);
    Int(json, "vertical", font.m_vertical);
    Int(json, "outline", font.m_outline);
    Int(json, "bold", font.m_bold);
    Int(json, "italic", font.m_italic);
    Int(json, "underline", font.m_underline);
    Int(json, "charSpacing", font.m_charSpacing);
    Int(json, "lineSpacing", font.m_lineSpacing);
    Text(json, "face", font.m_face);
    Int(json, "textColor", font.m_textColor);
    Int(json, "outlineColor", font.m_outlineColor);
    json.EndObject();
}

void TextBlock(JsonWriter& json, const CTextAttr& text) {
    json.Key("text");
    json.BeginObject();
    Text(json, "text", text.m_text);
    Text(json, "reservedText", text.m_reservedText);
    Int(json, "showLeader", text.m_showLeader);
    Int(json, "showFrame", text.m_showFrame);
    Int(json, "boxWidth", text.m_boxWidth);
    Int(json, "boxHeight", text.m_boxHeight);
    Int(json, "marginLeft", text.m_marginLeft);
    Int(json, "marginTop", text.m_marginTop);
    Int(json, "marginRight", text.m_marginRight);
    Int(json, "marginBottom", text.m_marginBottom);
    Int(json, "reservedFlag", text.m_reservedFlag);
    Rect(json, "screenRect", text.m_screenRect);
    Font(json, text.m_font);
    json.EndObject();
}

// The key is a parameter because two places use this block: a shape's "lineFill" and the palette's
// attributes.
void LineFill(JsonWriter& json, const char* key, const LineFillAttr& attr) {
    json.Key(key);
    json.BeginObject();
    Int(json, "lineColor", attr.lineColor);
    Int(json, "fillColor", attr.fillColor);
    Int(json, "lineStyle", attr.lineStyle);
    Int(json, "lineWidth", attr.lineWidth);
    Int(json, "fillPattern", attr.fillPattern);
    json.EndObject();
}

// Writes no key, unlike the helpers above, because each shape is an element of the "figures"
// array.
void Shape(JsonWriter& json, const CDrawShape& shape) {
    json.BeginObject();
    Int(json, "inUse", shape.m_inUse);
    Int(json, "index", shape.m_index);
    Int(json, "kind", shape.m_kind);
    Text(json, "name", shape.m_name);
    Text(json, "reservedText", shape.m_reservedText);
    Int(json, "reserved", shape.m_reserved);
    Int(json, "selected", shape.m_selected);
    Real(json, "centerLat", shape.m_centerLat);
    Real(json, "centerLon", shape.m_centerLon);
    Real(json, "auxLat", shape.m_auxLat);
    Real(json, "auxLon", shape.m_auxLon);
    Real(json, "maxLat", shape.m_maxLat);
    Real(json, "maxLon", shape.m_maxLon);
    Real(json, "minLat", shape.m_minLat);
    Real(json, "minLon", shape.m_minLon);
    Int(json, "screenX", shape.m_screenX);
    Int(json, "screenY", shape.m_screenY);
    Rect(json, "screenRect", shape.m_screenRect);
    LineFill(json, "lineFill", shape.m_lineFill);
    TextBlock(json, shape.m_textAttr);
    json.Key("points");
    json.BeginArray();
    for (int i = 0; i < shape.m_points.GetSize(); ++i) {
        const CShapePoint& point = shape.m_points[i];
        json.BeginObject();
        Real(json, "lat", point.m_lat);
        Real(json, "lon", point.m_lon);
        Int(json, "inUse", point.m_inUse);
        // The stored index is written rather than i, so a point whose index disagrees with its
        // array position can be spotted.
        Int(json, "index", point.m_index);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

}  // namespace

std::string DumpDrawingJson() {
    JsonWriter json;
    json.BeginObject();
    json.Key("layers");
    json.BeginArray();
    // Layers are not filtered by m_inUse, so a layer's position in the output equals its index in
    // m_layers; skipping one would shift those after it.
    for (int l = 0; l < g_document.m_layers.GetSize(); ++l) {
        const CDrawLayer& layer = g_document.m_layers[l];
        json.BeginObject();
        Text(json, "name", layer.m_name);
        Int(json, "visible", layer.m_visible);
        Int(json, "inUse", layer.m_inUse);
        json.Key("figures");
        json.BeginArray();
        for (int s = 0; s < layer.m_shapes.GetSize(); ++s) {
            Shape(json, layer.m_shapes[s]);
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    Int(json, "current", g_document.m_current);
    Int(json, "clipboard", g_document.m_clipboard.GetSize());
    Int(json, "modified", IsModified());
    json.Key("undo");
    json.BeginObject();
    Int(json, "position", g_undo.m_position);
    Int(json, "count", g_undo.m_snapshots.GetSize());
    json.EndObject();
    // What the editor holds besides the drawing: the tool and the palette.
    json.Key("tool");
    json.BeginObject();
    Int(json, "current", g_toolState.m_tool);
    Int(json, "armed", g_toolState.IsArmed());
    // The palette keeps its own current tool beside g_toolState's, and both are written so they
    // can be compared; -1 means there is no palette.
    Int(json, "palette", g_toolPalette ? g_toolPalette->m_currentTool : -1);
    json.EndObject();
    // Without a palette this key is left out altogether, so readers must allow for its absence. It
    // sits at the root and does not clash with the number of the same name inside "tool".
    if (g_toolPalette) {
        LineFill(json, "palette", g_toolPalette->m_attrs);
    }
    Int(json, "editLock", g_editLock);
    json.EndObject();
    return json.Text();
}
