// libFuzzer target: a layer of figures made from the input, of every kind,
// drawn through the layer draw into a view of the input's size, centre and
// zoom. Positions may be NaN, infinite or huge, sizes negative, styles,
// widths and patterns any value, texts any bytes. It must never crash,
// hang or touch memory it does not own.
//
// The work an input can ask for is bounded: at most kMaxFigures figures and
// kMaxPoints points in all, a view of at most kMaxSide pixels a side and a
// text of at most kMaxTextBytes bytes a figure.
#include "BaseMapSource.h"
#include "HostServices.h"
#include "model/Document.h"
#include "render/CoordinateMapping.h"
#include "render/HitRecords.h"
#include "render/LineStyle.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr int kMaxFigures = 64;
constexpr int kMaxPoints = 4096;
constexpr int kMaxSide = 640;
constexpr size_t kMaxTextBytes = 512;
constexpr double kMaxZoom = 22;

// The view's surface: a 24-bit section as large as the view, made again
// when the size changes.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;

    void Resize(int newWidth, int newHeight) {
        if (dc && width == newWidth && height == newHeight) {
            return;
        }
        if (dc) {
            DeleteDC(dc);
            DeleteObject(bitmap);
        }
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), newWidth, newHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        width = newWidth;
        height = newHeight;
    }
};

Surface g_surface;

// A base map of one colour: the host paints it whenever the view's size
// changes, and the terrain's cost would dwarf the figures'.
class PlainBaseMap : public BaseMapSource {
public:
    void Render(const MapView& view, int, DatumConverter&, BYTE* bits) override {
        SIZE size = view.ViewSize();
        std::memset(bits, 0xE0, static_cast<size_t>((size.cx * 3 + 3) / 4 * 4) * static_cast<size_t>(size.cy));
    }
    int FixedDatum() const override { return -1; }
    BaseMapInfo Info() const override { return BaseMapInfo{"plain", "", 0, 0, 0}; }
};

// A coordinate: mostly near the view (so that figures are drawn), else
// one of the values that break arithmetic, else any double.
double Coordinate(FuzzedDataProvider& input, double low, double high) {
    static const double kSpecial[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::denorm_min(),
        1e18,
        -1e18,
        1e9,
        0.0,
        SHAPE_EMPTY_MAX,
        SHAPE_EMPTY_MIN,
    };
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return input.PickValueInArray(kSpecial);
        case 1: {
            double value;
            uint64_t bits = input.ConsumeIntegral<uint64_t>();
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 2:
            // Well off the view, both ways.
            return input.ConsumeFloatingPointInRange(low - 100 * (high - low), high + 100 * (high - low));
        default:
            return input.ConsumeFloatingPointInRange(low, high);
    }
}

int AnyStyle(FuzzedDataProvider& input) {
    static const int kStyles[] = {LS_SOLID, LS_DASH, LS_LONG_DASH, LS_DOT, LS_DASH_DOT, LS_DASH_DOT_DOT, LS_DOUBLE};
    return input.ConsumeBool() ? input.PickValueInArray(kStyles) : input.ConsumeIntegral<int>();
}

// Mostly a value of the range the user can give, sometimes any int.
int Small(FuzzedDataProvider& input, int low, int high) {
    return input.ConsumeIntegralInRange(0, 7) == 0 ? input.ConsumeIntegral<int>()
                                                   : input.ConsumeIntegralInRange(low, high);
}

void MakeFigure(FuzzedDataProvider& input, CDrawLayer& layer, const LayerDrawRecord& record, int* pointsLeft) {
    double south = record.southEast.lat, north = record.northWest.lat;
    double west = record.northWest.lon, east = record.southEast.lon;
    CDrawShape shape(Coordinate(input, south, north), Coordinate(input, west, east), 0, 0);
    shape.m_kind = input.ConsumeIntegralInRange<int>(SK_NONE, SK_TEXTLINE + 1);
    shape.m_auxLat = Coordinate(input, -(north - south), north - south);
    shape.m_auxLon = Coordinate(input, -(east - west), east - west);
    if (shape.m_kind == SK_TEXT) {
        // A text area's aux values are its box's anchor, a position.
        shape.m_auxLat = Coordinate(input, south, north);
        shape.m_auxLon = Coordinate(input, west, east);
    }
    shape.m_selected = input.ConsumeBool();
    shape.m_lineFill.lineColor = input.ConsumeIntegral<uint32_t>();
    shape.m_lineFill.fillColor = input.ConsumeIntegral<uint32_t>();
    shape.m_lineFill.lineStyle = AnyStyle(input);
    shape.m_lineFill.lineWidth = Small(input, -2, 40);
    shape.m_lineFill.fillPattern = Small(input, -1, 56);

    CTextAttr& text = shape.m_textAttr;
    std::string bytes = input.ConsumeRandomLengthString(kMaxTextBytes);
    text.m_text = CString(bytes.data(), static_cast<int>(bytes.size()));
    text.m_showLeader = input.ConsumeBool();
    text.m_showFrame = input.ConsumeBool();
    text.m_boxWidth = Small(input, -50, 800);
    text.m_boxHeight = Small(input, -50, 600);
    text.m_marginLeft = Small(input, -10, 50);
    text.m_marginTop = Small(input, -10, 50);
    text.m_marginRight = Small(input, -10, 50);
    text.m_marginBottom = Small(input, -10, 50);
    CFontAttr& font = text.m_font;
    font.Reset(input.ConsumeBool());
    font.m_size = Small(input, -10, 1000);
    font.m_outline = input.ConsumeBool();
    font.m_bold = input.ConsumeBool();
    font.m_italic = input.ConsumeBool();
    font.m_underline = input.ConsumeBool();
    font.m_charSpacing = Small(input, -20, 100);
    font.m_lineSpacing = Small(input, -20, 100);
    font.m_textColor = input.ConsumeIntegral<uint32_t>();
    font.m_outlineColor = input.ConsumeIntegral<uint32_t>();

    if (shape.m_kind >= SK_LINE) {
        int points = input.ConsumeIntegralInRange(0, *pointsLeft);
        *pointsLeft -= points;
        // A path of many points walks from a start by small steps, so that
        // long paths cross the view instead of scattering over the world.
        double lat = Coordinate(input, south, north), lon = Coordinate(input, west, east);
        double stepLat = (north - south) / 50, stepLon = (east - west) / 50;
        for (int i = 0; i < points && input.remaining_bytes() > 0; ++i) {
            if (input.ConsumeIntegralInRange(0, 15) == 0) {
                lat = Coordinate(input, south, north);
                lon = Coordinate(input, west, east);
            } else {
                lat += stepLat * input.ConsumeIntegralInRange(-3, 3);
                lon += stepLon * input.ConsumeIntegralInRange(-3, 3);
            }
            CShapePoint point(lat, lon);
            point.m_index = i;
            point.m_inUse = input.ConsumeIntegralInRange(0, 31) != 0;
            shape.m_points.Add(point);
        }
        shape.ComputePointBounds();
    } else if (shape.m_kind != SK_NONE) {
        shape.ComputeBoxBounds();
    }
    shape.m_inUse = input.ConsumeIntegralInRange(0, 15) != 0;
    int index = layer.m_shapes.Add(shape);
    layer.m_shapes[index].m_index = index;
}

// What an input drew, for turning a finding into a test: set
// VELMORA_FUZZ_PRINT and run the fuzzer on the input alone.
void PrintLayer(const CDrawLayer& layer, const RECT& client, double zoom, double lat, double lon) {
    std::printf("view %ld x %ld, centre %.17g %.17g, zoom %.17g\n", static_cast<long>(client.right),
                static_cast<long>(client.bottom), lat, lon, zoom);
    for (int i = 0; i < layer.m_shapes.GetSize(); ++i) {
        const CDrawShape& shape = layer.m_shapes[i];
        const LineFillAttr& attr = shape.m_lineFill;
        std::printf("figure %d: kind %d in use %d selected %d centre %.17g %.17g aux %.17g %.17g style %d width %d "
                    "pattern %d colours %06x %06x, %d points\n",
                    i, shape.m_kind, shape.m_inUse, shape.m_selected, shape.m_centerLat, shape.m_centerLon,
                    shape.m_auxLat, shape.m_auxLon, attr.lineStyle, attr.lineWidth, attr.fillPattern,
                    static_cast<unsigned>(attr.lineColor), static_cast<unsigned>(attr.fillColor),
                    shape.m_points.GetSize());
        for (int k = 0; k < shape.m_points.GetSize(); ++k) {
            std::printf("  point %.17g %.17g in use %d\n", shape.m_points[k].m_lat, shape.m_points[k].m_lon,
                        shape.m_points[k].m_inUse);
        }
        const CTextAttr& text = shape.m_textAttr;
        std::printf("  text %d bytes, box %d x %d, margins %d %d %d %d, leader %d frame %d, font size %d vertical %d "
                    "spacing %d %d\n",
                    text.m_text.GetLength(), text.m_boxWidth, text.m_boxHeight, text.m_marginLeft, text.m_marginTop,
                    text.m_marginRight, text.m_marginBottom, text.m_showLeader, text.m_showFrame, text.m_font.m_size,
                    text.m_font.m_vertical, text.m_font.m_charSpacing, text.m_font.m_lineSpacing);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        g_host.CreateWindows();
        g_host.Map().SetBaseMap(std::make_unique<PlainBaseMap>());
        return true;
    }();
    (void)ready;
    FuzzedDataProvider input(data, size);

    // The view: size, centre and zoom as the host allows them.
    int width = input.ConsumeIntegralInRange(1, kMaxSide);
    int height = input.ConsumeIntegralInRange(1, kMaxSide);
    double lat = input.ConsumeFloatingPointInRange(-85.0, 85.0);
    double lon = input.ConsumeFloatingPointInRange(-180.0, 180.0);
    double zoom = input.ConsumeFloatingPointInRange(0.0, kMaxZoom);
    g_host.Map().View().SetCentre(tagGEOPOS{lat, lon});
    g_host.Map().View().SetZoom(zoom);
    RECT client;
    GetClientRect(HPI_GetHwnd(HPI_GetActiveView()), &client);
    if (client.right != width || client.bottom != height) {
        g_host.Map().SetViewSize(width, height);
        GetClientRect(HPI_GetHwnd(HPI_GetActiveView()), &client);
    }
    g_surface.Resize(client.right, client.bottom);
    UINT view = HPI_GetActiveView();

    // The corners as the host's paint gives them: the view's own edges, past
    // ±180° as far as the view reaches, in the storage datum.
    LayerDrawRecord record = {};
    int datum = HPI_GetDatum(HPI_GetMap(view));
    record.northWest = g_host.Map().View().PixelToSpanPos(POINT{0, 0});
    record.southEast = g_host.Map().View().PixelToSpanPos(POINT{client.right - 1, client.bottom - 1});
    HPI_ConvertDatum(&record.northWest, &record.northWest, datum, HPI_DATUM_TOKYO);
    HPI_ConvertDatum(&record.southEast, &record.southEast, datum, HPI_DATUM_TOKYO);
    record.dc = g_surface.dc;
    record.viewRect = client;

    g_document.ClearDocument();
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    int figures = input.ConsumeIntegralInRange(0, kMaxFigures);
    int pointsLeft = kMaxPoints;
    for (int i = 0; i < figures && input.remaining_bytes() > 0; ++i) {
        MakeFigure(input, layer, record, &pointsLeft);
    }

    if (std::getenv("VELMORA_FUZZ_PRINT")) {
        PrintLayer(layer, client, zoom, lat, lon);
        std::fflush(stdout);
    }
    g_hitRecords.RemoveAll();
    g_hitRecords.SetAccepting(1);
    layer.Draw(view, record);
    // Drawn a second time over the first: the passes keep state between
    // draws (the fill surface's painted area, the figures' screen fields).
    layer.Draw(view, record);
    g_hitRecords.RemoveAll();
    g_document.ClearDocument();
    return 0;
}
