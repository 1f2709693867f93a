// The pictures drawn when the program was built, compiled in as pixels by embed-pictures.py.
#pragma once

#include <cstddef>
#include <cstdint>

// One drawing of a picture: `width` x `height` premultiplied ARGB values, 0xAARRGGBB, row by row.
struct TDrawnPicture {
    const char *name; // the picture's SVG source without ".svg"
    int scale;        // 1, 2 or 3 times the picture's designed size
    int width;
    int height;
    const std::uint32_t *pixels;
};

extern const TDrawnPicture DrawnPictures[];
extern const std::size_t DrawnPictureCount;
