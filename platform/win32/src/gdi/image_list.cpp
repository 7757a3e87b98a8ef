// ImageList_ calls.
#include "gdi/image_list.h"

#include <algorithm>
#include <memory>

#include "gdi/bitmap.h"
#include "system/handle_table.h"

namespace vp::impl {
namespace {

// An image list larger than this in images or pixels is refused.
constexpr int kMaxImageSide = 4096;
// Caps only the storage set aside at creation, not the number of images: an initial count of 5000
// reserves room for 1024, and later additions can still go past that.
constexpr int kMaxReserve = 1024;

// Allocated on first use and not deleted, so no static destructor takes the table away while code
// running at exit still looks up handles.
HandleTable<ImageList>& Lists() {
    static HandleTable<ImageList>* g_lists = new HandleTable<ImageList>;
    return *g_lists;
}

}  // namespace

ImageList* FindImageList(HIMAGELIST list) { return Lists().Find(HandleValue(list)); }

}  // namespace vp::impl

using namespace vp::impl;

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0 || cx > kMaxImageSide || cy > kMaxImageSide || initial < 0 || grow < 0) {
        return nullptr;
    }
    auto list = std::make_unique<ImageList>();
    list->m_width = cx;
    list->m_height = cy;
    list->m_flags = flags;
    list->m_grow = grow;
    list->m_images.reserve(static_cast<size_t>(std::min(initial, kMaxReserve)));
    return ToHandle<HIMAGELIST>(Lists().Add(std::move(list)));
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST list) { return Lists().Remove(HandleValue(list)) ? TRUE : FALSE; }

// Cuts the bitmap from left to right into as many whole images as fit and returns the index of the
// first one, or -1 when nothing can be added. With 16-pixel images a bitmap 70 wide gives four,
// and its last 6 columns are ignored.
int WINAPI ImageList_AddMasked(HIMAGELIST handle, HBITMAP bitmapHandle, COLORREF mask) {
    ImageList* list = FindImageList(handle);
    const Bitmap* bitmap = FindBitmap(bitmapHandle);
    if (!list || !bitmap || bitmap->Width() < list->m_width) {
        return -1;
    }
    // Colour keying needs both a list created with ILC_MASK and a real key; with CLR_NONE each
    // pixel taken from the bitmap stays opaque.
    bool masked = (list->m_flags & ILC_MASK) && mask != CLR_NONE;
    int first = static_cast<int>(list->m_images.size());
    int count = bitmap->Width() / list->m_width;
    for (int image = 0; image < count; ++image) {
        IconImage added;
        added.m_width = list->m_width;
        added.m_height = list->m_height;
        added.m_colours.assign(static_cast<size_t>(added.m_width) * added.m_height, RGB(0, 0, 0));
        // Rows below the bitmap's bottom keep these starting values: black, and transparent if the
        // list has a mask. A bitmap 10 high in a list 16 high leaves rows 10 to 15 that way.
        added.m_transparent.assign(added.m_colours.size(), (list->m_flags & ILC_MASK) != 0);
        for (int y = 0; y < added.m_height && y < bitmap->Height(); ++y) {
            for (int x = 0; x < added.m_width; ++x) {
                COLORREF colour = bitmap->Pixel(image * list->m_width + x, y);
                size_t index = static_cast<size_t>(y) * added.m_width + x;
                bool transparent = masked && colour == mask;
                // Windows blackens the masked pixels of the image, so drawing
                // through the mask shows the background there.
                added.m_colours[index] = transparent ? RGB(0, 0, 0) : colour;
                added.m_transparent[index] = transparent;
            }
        }
        list->m_images.push_back(std::move(added));
    }
    return first;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST handle) {
    const ImageList* list = FindImageList(handle);
    return list ? static_cast<int>(list->m_images.size()) : 0;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    const ImageList* list = FindImageList(handle);
    if (!list || !cx || !cy) {
        return FALSE;
    }
    *cx = list->m_width;
    *cy = list->m_height;
    return TRUE;
}

HICON WINAPI ImageList_GetIcon(HIMAGELIST handle, int index, UINT flags) {
    const ImageList* list = FindImageList(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->m_images.size())) {
        return nullptr;
    }
    // A new icon each time; the caller destroys it.
    return AddIcon(list->m_images[static_cast<size_t>(index)]);
}

// Zero for dx and dy selects the full image size, and CLR_DEFAULT makes a blend style mix in the
// highlight colour.
BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_NONE, CLR_DEFAULT, style);
}

BOOL WINAPI ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                             COLORREF foreground, UINT style) {
    ImageList* images = FindImageList(list);
    if (!images || index < 0 || index >= static_cast<int>(images->m_images.size())) {
        return FALSE;
    }
    const IconImage& image = images->m_images[static_cast<size_t>(index)];
    // dx and dy can only crop, keeping the top-left part: for a 16-pixel image, 10 draws ten
    // columns, while 40, zero or a negative value draws all 16.
    int width = dx > 0 ? std::min(dx, image.m_width) : image.m_width;
    int height = dy > 0 ? std::min(dy, image.m_height) : image.m_height;
    bool blend = (style & (ILD_BLEND25 | ILD_BLEND50)) != 0;
    COLORREF mix = foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    bool keepMasked = (style & ILD_TRANSPARENT) || (images->m_flags & ILC_MASK) || background == CLR_NONE;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            COLORREF pixel = image.Pixel(column, row);
            // CLR_NONE marks a masked pixel and is no colour, so it has to be dealt with before
            // the blend takes its channels apart.
            if (pixel == CLR_NONE) {
                if (keepMasked) {
                    continue;
                }
                pixel = background;
            }
            if (blend) {
                // Either blend style gives an even mix per channel, so 200 and 101 give 150. The
                // sums are made in int, so two bright channels do not wrap at 255.
                pixel = RGB((GetRValue(pixel) + GetRValue(mix)) / 2, (GetGValue(pixel) + GetGValue(mix)) / 2,
                            (GetBValue(pixel) + GetBValue(mix)) / 2);
            }
            SetPixelV(dc, x + column, y + row, pixel);
        }
    }
    return TRUE;
}
