// Wide text as UTF-8, the form SDL and the desktop take.
#pragma once

#include <cstddef>
#include <string>

// UTF-16 surrogate pairs are joined; what is no character becomes U+FFFD;
// NULs are left out.
std::string PlatToUtf8(const wchar_t* text, size_t count);
