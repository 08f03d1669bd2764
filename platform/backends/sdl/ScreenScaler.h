// Draws the device screen into a window's surface at the placement the fit
// gives, with SDL's own stretching code, only the part that changed.
//
// At a whole zoom every device pixel becomes a square of window pixels
// (nearest neighbour), exactly as the handheld's pixels. At a fractional
// scale the screen is first enlarged by the whole zoom just above the scale
// with nearest neighbour, then shrunk the small remainder with linear
// filtering: each device pixel's edge blends into at most one window pixel,
// so no column is wider than another and nothing is blurred beyond that. A
// picture smaller than the screen is the screen shrunk linearly.
#pragma once

#include "platform/backends/sdl/WindowFit.h"
#include "platform/core/SurfacePtr.h"

#include <SDL_rect.h>

class ScreenScaler {
public:
    // Shows `part` of the device screen (device pixels) in `window` at
    // `place`, the part enlarged so that the filter's reach is redrawn too.
    // Returns the window pixels written; none when the picture does not lie
    // inside the window. Throws std::runtime_error when SDL cannot draw.
    SDL_Rect Draw(SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window,
                  const window_fit::Placement& place);
    // Lets go of the surfaces kept for the next frame.
    void Forget();

private:
    struct Axis;

    SDL_Rect DrawWhole(SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window,
                       const window_fit::Placement& place, int zoom);
    SDL_Rect DrawFractional(SDL_Surface* screen, const SDL_Rect& part, SDL_Surface* window,
                            const window_fit::Placement& place);
    void SmoothBand(SDL_Surface* screen, const Axis& ax, const Axis& ay, int fromX, int toX,
                    int loX, int hiX, int top, int bottom, SDL_Surface* window,
                    const window_fit::Placement& place);
    static SDL_Surface* Keep(PlatSurfacePtr& slot, SDL_Surface* like, int w, int h);

    // A band's device pixels at the whole zoom above the scale, and the same
    // band smoothed to the picture's scale before its inner part is shown.
    PlatSurfacePtr m_zoomed;
    PlatSurfacePtr m_smoothed;
};
