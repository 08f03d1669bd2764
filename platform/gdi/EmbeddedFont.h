// The TrueType font built into the program (see EmbeddedFont.S.in).
#pragma once

extern "C" const unsigned char g_platFontData[];
extern "C" const unsigned char g_platFontDataEnd[];
