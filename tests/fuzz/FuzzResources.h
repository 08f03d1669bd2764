// What the resource fuzzers do with whatever a reader accepted: touch every
// byte of every resource (so a wrong bound shows under AddressSanitizer) and
// decode each bitmap among them.
#pragma once

#include "window/platform/ModuleInternal.h"

#include <SDL.h>

#include <vector>

inline void FuzzUseResources(const std::vector<ResourceEntry>& entries) {
    volatile BYTE sum = 0;
    for (const ResourceEntry& e : entries) {
        for (DWORD i = 0; i < e.size; ++i)
            sum = static_cast<BYTE>(sum + e.data[i]);
        if (e.type.IsOrdinal() && e.type.ordinal == 2)
            SDL_FreeSurface(PlatDecodeDib(e.data, e.size));
    }
}
