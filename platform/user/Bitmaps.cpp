// Bitmaps from a module's resources: the loader finds and decodes the
// picture, GDI takes its pixels as a bitmap.
#include "platform/gdi/Gdi.h"
#include "platform/loader/Resources.h"
#include "platform/loader/WinBase.h"
#include "platform/user/WinUser.h"

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    // NULL asks for the system's own pictures; this device has none.
    if (!instance)
        return nullptr;
    const ResourceEntry* entry = PlatFindResource(instance, RT_BITMAP, name);
    SDL_Surface* surface = entry ? PlatDecodeDib(entry->data, entry->size) : nullptr;
    return surface ? PlatCreateBitmapFromSurface(surface) : nullptr;
}
