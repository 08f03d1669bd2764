// The system's own texts in the user's language: the string resources of
// the system's module, which the loader links in (SystemStrings.rc).
#pragma once

#include "platform/core/Types.h"

#include <string>

// The string `id` of SystemStringIds.h; empty when the module lacks it.
std::wstring PlatSystemString(UINT id);
