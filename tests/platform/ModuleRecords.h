// What tests read of the loader's own records: every resource a module
// holds, each language's and each type's, as the loader read them.
#pragma once

#include "platform/loader/ModuleInternal.h"

#include <vector>

// The resources of a loaded module (NULL: the program's own); none for a
// handle that names no module.
inline std::vector<ResourceEntry> ModuleResources(HMODULE module) {
    const Module* found = PlatModule(module);
    return found ? found->resources : std::vector<ResourceEntry>();
}
