// Screenshots: the pixels of the screen, or of a window's client area, as
// the system's DCs give them, written as an RGB PNG by the Windows Imaging
// Component.
#include <vplatform/screen.h>

#include <wincodec.h>

#include <string>
#include <vector>

namespace vp {
namespace {

template <typename Interface>
void Release(Interface*& pointer) {
    if (pointer) pointer->Release();
    pointer = nullptr;
}

std::wstring WidePath(const std::string& path) {
    int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

// Rows top-down, three bytes blue, green, red a pixel, rows padded to four
// bytes as GDI keeps them.
bool CapturePixels(HWND hwnd, std::vector<BYTE>* pixels, int* width, int* height, int* stride) {
    RECT area{};
    if (hwnd) {
        if (!GetClientRect(hwnd, &area)) return false;
    } else {
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    if (*width <= 0 || *height <= 0) return false;
    *stride = (*width * 3 + 3) & ~3;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = *width;
    info.bmiHeader.biHeight = -*height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC source = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap && bits;
    if (ok) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, *width, *height, source, 0, 0, SRCCOPY) != FALSE;
        GdiFlush();
        const BYTE* row = static_cast<const BYTE*>(bits);
        pixels->assign(row, row + static_cast<size_t>(*stride) * static_cast<size_t>(*height));
        SelectObject(memory, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, source);
    return ok;
}

bool Encode(const std::wstring& path, const std::vector<BYTE>& pixels, int width, int height, int stride,
            std::string* error) {
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(&factory));
    const char* step = "the imaging component";
    if (SUCCEEDED(result)) step = "the file", result = factory->CreateStream(&stream);
    if (SUCCEEDED(result)) result = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE);
    if (SUCCEEDED(result)) step = "the PNG encoder", result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(result)) result = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    if (SUCCEEDED(result)) result = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(result)) result = frame->Initialize(nullptr);
    if (SUCCEEDED(result)) result = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    if (SUCCEEDED(result)) result = frame->SetPixelFormat(&format);
    if (SUCCEEDED(result) && format != GUID_WICPixelFormat24bppBGR) result = E_FAIL;
    if (SUCCEEDED(result)) {
        step = "the pixels";
        result = frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(stride),
                                    static_cast<UINT>(pixels.size()), const_cast<BYTE*>(pixels.data()));
    }
    if (SUCCEEDED(result)) result = frame->Commit();
    if (SUCCEEDED(result)) step = "the file", result = encoder->Commit();
    Release(frame);
    Release(encoder);
    Release(stream);
    Release(factory);
    if (FAILED(result)) {
        char code[16];
        wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
        *error = std::string("cannot write the PNG (") + step + ", error 0x" + code + ")";
        return false;
    }
    return true;
}

}  // namespace

bool WriteScreenshotPng(const std::string& path, HWND hwnd, std::string* error) {
    if (hwnd && !IsWindow(hwnd)) {
        *error = "no such window";
        return false;
    }
    std::vector<BYTE> pixels;
    int width = 0, height = 0, stride = 0;
    if (!CapturePixels(hwnd, &pixels, &width, &height, &stride)) {
        *error = "cannot read the window's pixels";
        return false;
    }
    // The imaging component is COM; this thread may have entered it already.
    HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool written = Encode(WidePath(path), pixels, width, height, stride, error);
    if (SUCCEEDED(entered)) CoUninitialize();
    return written;
}

}  // namespace vp
