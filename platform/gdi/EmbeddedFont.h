// The TrueType font built into the program (platform/gdi/CMakeLists.txt embeds it).
#pragma once

extern "C" const unsigned char g_platFontData[];
extern "C" const unsigned char g_platFontDataEnd[];
