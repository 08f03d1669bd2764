// An SDL surface the platform owns: the pixels of a bitmap, an icon's images.
#pragma once

#include <SDL_surface.h>

#include <memory>

struct PlatSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using PlatSurfacePtr = std::unique_ptr<SDL_Surface, PlatSurfaceDeleter>;
