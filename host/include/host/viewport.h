// Viewport display of texture maps: the bitmap a map renders itself into, and the handles the
// viewport makes of such bitmaps.
//
// Host choices:
// - A map's viewport bitmap is a packed device-independent bitmap: the header, then the pixels,
//   32 bits each (blue, green, red, alpha), rows from the bottom up. It is allocated with
//   AllocDIB; whoever holds it last frees it with FreeDIB.
// - The map is rendered at the pixel centres of the unit square of UVW space, u across and v up,
//   through a shading context of the host that answers that square for every map channel (see
//   GetVPDisplayDIB in texmap.h). Its points in space (object, world, camera: all one space) lie
//   on the plane that ostrel renders, 100 units square around the origin, so a map sized in scene
//   units shows in the swatch as it does on that plane. It reports itself as a material-editor
//   sample (there is no scene geometry), turns maps and filtering on and has no lights.
#pragma once

#include "host/platform.h"

#ifndef _WIN32
// The device-independent bitmap header, with the Win32 layout.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows from the bottom up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#define BI_RGB 0
#endif

// A new width x height bitmap of 32-bit pixels, all zero; NULL for a size below 1.
BITMAPINFO* AllocDIB(int width, int height);
void FreeDIB(BITMAPINFO* bmi);
// The first pixel (bottom-left) of a bitmap made by AllocDIB.
BYTE* DIBPixels(BITMAPINFO* bmi);

// A texture the viewport made from a map's bitmap.
class TexHandle {
public:
    virtual ~TexHandle() = default;
    // What the viewport draws with.
    virtual DWORD_PTR GetHandle() = 0;
    virtual void DeleteThis() = 0;
};

// The viewport's maker of texture handles.
class TexHandleMaker {
public:
    virtual ~TexHandleMaker() = default;
    // A handle for the bitmap, which the maker takes over.
    virtual TexHandle* MakeHandle(BITMAPINFO* bmi) = 0;
    // Edge length in pixels of a map's viewport bitmap when the map does not choose one.
    virtual int Size() = 0;
};

// The host's handle maker for viewports that draw from the bitmap itself: the handle keeps the
// bitmap and its value is the bitmap's address.
class BitmapTexHandleMaker : public TexHandleMaker {
public:
    explicit BitmapTexHandleMaker(int size = 64) : size(size) {}
    TexHandle* MakeHandle(BITMAPINFO* bmi) override;
    int Size() override { return size; }

private:
    int size;
};
