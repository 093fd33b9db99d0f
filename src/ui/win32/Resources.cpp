/*
 * Reads resources embedded in the running module and turns picture resources into GDI bitmaps.
 * ResourceBytes finds, loads and locks a resource and returns a view of its bytes. DecodePicture
 * feeds those bytes through a WIC memory stream, a decoder, a format converter and, when the sizes
 * differ, a scaler. It then copies the pixels into a top-down 32-bit DIB section. Any failure
 * along the way yields an empty view or nullptr.
 */
#include "ui/win32/Resources.h"

#include "ui/win32/ComRelease.h"

#include <wincodec.h>

namespace sweepora::win32ui {

std::string_view ResourceBytes(int resourceId) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));
    if (!found)
        return {};
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    // No copy is needed, because a locked resource of the program's own module stays mapped while
    // the module is loaded.
    return {static_cast<const char*>(bytes), ::SizeofResource(module, found)};
}

HBITMAP DecodePicture(int resourceId, int width, int height) {
    const std::string_view bytes = ResourceBytes(resourceId);
    if (bytes.empty() || width <= 0 || height <= 0)
        return nullptr;
    // WIC needs COM on this thread; a thread that has it already keeps its own.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct Uninit {
        bool on;
        ~Uninit() {
            if (on)
                ::CoUninitialize();
        }
    } uninit{SUCCEEDED(com)};
    // These are declared after uninit, so each interface is released on every return path before
    // COM is uninitialized.
    Released<IWICImagingFactory> factory;
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    Released<IWICBitmapScaler> scaler;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&factory.p))) ||
        FAILED(factory.p->CreateStream(&stream.p)) ||
        FAILED(
            stream.p->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                           static_cast<DWORD>(bytes.size()))) ||
        FAILED(factory.p->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                  &decoder.p)) ||
        FAILED(decoder.p->GetFrame(0, &frame.p)) ||
        FAILED(factory.p->CreateFormatConverter(&converter.p)) ||
        FAILED(converter.p->Initialize(frame.p, GUID_WICPixelFormat32bppBGR,
                                       WICBitmapDitherTypeNone, nullptr, 0,
                                       WICBitmapPaletteTypeCustom)))
        return nullptr;
    IWICBitmapSource* source = converter.p;
    UINT ownWidth = 0, ownHeight = 0;
    converter.p->GetSize(&ownWidth, &ownHeight);
    // A 200x100 picture asked for at 400x200 goes through the Fant scaler; asked for at 200x100,
    // it comes straight from the converter.
    if (ownWidth != static_cast<UINT>(width) || ownHeight != static_cast<UINT>(height)) {
        if (FAILED(factory.p->CreateBitmapScaler(&scaler.p)) ||
            FAILED(scaler.p->Initialize(converter.p, static_cast<UINT>(width),
                                        static_cast<UINT>(height), WICBitmapInterpolationModeFant)))
            return nullptr;
        source = scaler.p;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as WIC gives the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // Rows of 32-bit pixels need no padding: a width of 10 gives 40 bytes per row, and the buffer
    // is 40 times the height.
    const UINT stride = static_cast<UINT>(width) * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height),
                                  static_cast<BYTE*>(pixels)))) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

} // namespace sweepora::win32ui
