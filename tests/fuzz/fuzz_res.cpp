// libFuzzer target: the compiled resource file (.res) reader, and the
// bitmaps in what it accepts.
#include "tests/fuzz/FuzzResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ResourceEntry> entries;
    if (PlatReadResFile(data, size, entries))
        FuzzUseResources(entries);
    return 0;
}
