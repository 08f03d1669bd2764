// What the platform says to the player's screen reader: the backend is given
// the text as UTF-8 and decides how it is heard, if at all (a browser's live
// region; nothing on the desktop).
#include "platform/core/Backend.h"
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/user/WinUser.h"

#include <cwchar>

void PlatAnnounce(LPCWSTR text) {
    if (!PlatIsActive() || !text || !*text)
        return;
    Plat().backend.Announce(PlatToUtf8(text, std::wcslen(text)).c_str());
}
