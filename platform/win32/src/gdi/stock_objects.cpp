// GetStockObject: the stock pens, brushes, fonts and the default bitmap of
// memory contexts, made on first use and never deleted.
#include <cstring>
#include <map>
#include <memory>

#include "gdi/bitmap.h"
#include "gdi/device_context.h"
#include "gdi/pen_brush.h"

namespace vp::impl {
namespace {

// Stands in for a stock font until the text calls find a face for it.
class StockFont : public GdiObject {
public:
    explicit StockFont(const LOGFONTA& font) : GdiObject(GdiType::Font), m_font(font) {}

    // Uses the same size protocol as the pen and brush versions, but answers with a LOGFONTA.
    int Describe(int size, void* out) const override {
        if (!out) {
            return static_cast<int>(sizeof(LOGFONTA));
        }
        if (size < static_cast<int>(sizeof(LOGFONTA))) {
            return 0;
        }
        std::memcpy(out, &m_font, sizeof m_font);
        return static_cast<int>(sizeof m_font);
    }

    LOGFONTA m_font;
};

LOGFONTA StockFontDescription(int index) {
    LOGFONTA font{};
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    // Code page 932 bytes: "ＭＳ ゴシック" and "ＭＳ Ｐゴシック".
    const char* face = index == SYSTEM_FONT ? "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"
                                            : "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
    // In a LOGFONT a positive height is that of the character cell and a negative one that of the
    // characters themselves, without internal leading.
    font.lfHeight = index == SYSTEM_FONT ? 16 : -12;
    // The struct was zeroed and the last byte is never written, so the name stays terminated.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// Builds the object without registering it; StockObject does that. An index not listed gives null.
std::unique_ptr<GdiObject> MakeStockObject(int index) {
    auto solidBrush = [](COLORREF colour) {
        BrushInfo info;
        info.m_colour = colour;
        return std::make_unique<Brush>(info);
    };
    // The other PenInfo defaults stand, so stock pens are cosmetic and one pixel wide.
    auto pen = [](int style, COLORREF colour) {
        PenInfo info;
        info.m_style = style;
        info.m_colour = colour;
        return std::make_unique<Pen>(info);
    };
    switch (index) {
        case WHITE_BRUSH:
            return solidBrush(RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return solidBrush(RGB(192, 192, 192));
        case GRAY_BRUSH:
            return solidBrush(RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return solidBrush(RGB(64, 64, 64));
        case BLACK_BRUSH:
            return solidBrush(RGB(0, 0, 0));
        case NULL_BRUSH: {
            BrushInfo info;
            info.m_style = BS_NULL;
            return std::make_unique<Brush>(info);
        }
        case WHITE_PEN:
            return pen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN:
            return pen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN:
            return pen(PS_NULL, RGB(0, 0, 0));
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            return std::make_unique<StockFont>(StockFontDescription(index));
        default:
            return nullptr;
    }
}

// Shared by StockObject, which fills it, and StockFontLogFont, which only searches it. The map is
// allocated and never freed, so it stays usable while static objects are destroyed at exit.
std::map<int, HGDIOBJ>& StockHandles() {
    static auto* g_stock = new std::map<int, HGDIOBJ>;
    return *g_stock;
}

}  // namespace

// The handle is remembered, so repeated calls for one index return the same handle. A failed index
// is not stored and is looked up afresh each time.
HGDIOBJ StockObject(int index) {
    auto& handles = StockHandles();
    auto it = handles.find(index);
    if (it != handles.end()) {
        return it->second;
    }
    auto object = MakeStockObject(index);
    if (!object) {
        return nullptr;
    }
    HGDIOBJ handle = AddStockGdiObject(std::move(object));
    handles.emplace(index, handle);
    return handle;
}

// One bitmap serves all callers. It is registered as a stock object because SelectBitmap lets only
// stock bitmaps be selected into several contexts at once.
HBITMAP DefaultMemoryBitmap() {
    static HBITMAP g_bitmap = nullptr;
    if (!g_bitmap) {
        BitmapFormat format;
        format.m_width = 1;
        format.m_height = 1;
        format.m_bitsPerPixel = 1;
        format.m_stride = WordAlignedStride(1, 1);
        g_bitmap = reinterpret_cast<HBITMAP>(AddStockGdiObject(Bitmap::Create(format)));
    }
    return g_bitmap;
}

// Recognises a stock font by its handle and returns null for other fonts. The result points into
// the stock object itself, so the caller must not free it.
const LOGFONTA* StockFontLogFont(HFONT font) {
    for (int index : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        auto it = StockHandles().find(index);
        if (it != StockHandles().end() && it->second == AsGdiObject(font)) {
            // The cast holds because MakeStockObject makes a StockFont for both of these indexes.
            // Another index added to the loop must do the same.
            return &static_cast<const StockFont*>(FindGdiObject(it->second))->m_font;
        }
    }
    return nullptr;
}

}  // namespace vp::impl

HGDIOBJ WINAPI GetStockObject(int index) { return vp::impl::StockObject(index); }
