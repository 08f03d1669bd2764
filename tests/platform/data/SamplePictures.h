// The pictures of the sample resource script (sample.rc): how the build
// draws them (SampleBitmaps.cpp) and what the tests expect to read back.
#pragma once

#include "tests/platform/ResourceImages.h"

struct SamplePicture {
    WORD id;             // its number in sample.rc, or 0 when it has a name
    const wchar_t* name; // its name in sample.rc, or nullptr
    const char* file;
    resimg::DibFormat format;
    int width;
    int height; // negative: top-down
};

inline const SamplePicture SAMPLE_PICTURES[] = {
    {1, nullptr, "mono.bmp", {1}, 9, 2},
    {2, nullptr, "palette.bmp", {8}, 5, -3},
    {3, nullptr, "five65.bmp", {16, resimg::Layout::Bitfields, 40, {0xF800, 0x07E0, 0x001F}}, 3, 2},
    {0, L"TrueColor", "true.bmp", {24}, 7, 3},
};
