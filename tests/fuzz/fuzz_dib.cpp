// libFuzzer target: the device-independent bitmap decoder on its own, where
// mutations reach its header fields directly.
#include "platform/loader/Resources.h"

#include <SDL.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SDL_FreeSurface(PlatDecodeDib(data, size));
    return 0;
}
