// libFuzzer target: the PE resource directory reader, and the bitmaps in
// what it accepts.
#include "tests/fuzz/FuzzResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ResourceEntry> entries;
    if (PlatReadPeResources(data, size, entries))
        FuzzUseResources(entries);
    return 0;
}
