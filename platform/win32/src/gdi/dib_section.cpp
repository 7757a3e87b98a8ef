// CreateDIBSection and CreateCompatibleBitmap.
#include "gdi/bitmap.h"
#include "gdi/device_context.h"

using namespace vp::impl;

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset) {
    (void)dc;
    if (bits) {
        *bits = nullptr;
    }
    if (!info || usage != DIB_RGB_COLORS || section || offset != 0) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biCompression != BI_RGB ||
        (header.biBitCount != 24 && header.biBitCount != 32) || header.biHeight == 0) {
        return nullptr;
    }
    BitmapFormat format;
    format.m_width = header.biWidth;
    // Written as a negation of a 64-bit value so INT32_MIN cannot overflow.
    long long height = header.biHeight;
    format.m_height = static_cast<int>(height < 0 ? (-height > 0x7FFFFFFF ? 0 : -height) : height);
    format.m_bitsPerPixel = header.biBitCount;
    // DIB rows are padded to 32 bits.
    format.m_stride = static_cast<int>(((static_cast<long long>(header.biWidth) * header.biBitCount + 31) / 32) * 4);
    format.m_bottomUp = header.biHeight > 0;
    if (header.biWidth <= 0 || header.biWidth > 32767) {
        return nullptr;
    }
    auto bitmap = Bitmap::Create(format);
    if (!bitmap) {
        return nullptr;
    }
    bitmap->m_reportsBits = true;
    void* memory = bitmap->Bits();
    HBITMAP handle = reinterpret_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
    if (bits) {
        *bits = memory;
    }
    return handle;
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC handle, int width, int height) {
    DeviceContext* dc = FindDeviceContext(handle);
    if (!dc || width <= 0 || height <= 0) {
        return nullptr;
    }
    // Compatible with what the context holds: a fresh memory context's
    // 1 x 1 bitmap makes a monochrome one, as on Windows.
    int bitsPerPixel = DcSurface(*dc).Format().m_bitsPerPixel == 1 ? 1 : 24;
    return CreateBitmap(width, height, 1, static_cast<UINT>(bitsPerPixel), nullptr);
}
