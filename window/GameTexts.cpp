// Reading the catalog of the game's texts from the program's resources. It
// holds the texts as 16-bit units, each text ended by a zero, English and
// translation in turn; a last unpaired text or an unended one is left out.
#include "window/GameTexts.h"

#include "engine/GameText.h"
#include "platform/Win32.h"
#include "res/resource.h"

#include <cstddef>
#include <string>

namespace {

// The text that starts at unit `i`, its surrogate pairs joined; false when
// the resource ends before its zero.
bool ReadText(const BYTE* data, size_t units, size_t& i, std::wstring& text) {
    text.clear();
    for (; i < units; ++i) {
        const unsigned unit = data[2 * i] | data[2 * i + 1] << 8;
        if (unit == 0) {
            ++i;
            return true;
        }
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const unsigned low = data[2 * i + 2] | data[2 * i + 3] << 8;
            if (low >= 0xDC00 && low < 0xE000) {
                text.push_back(
                    static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                ++i;
                continue;
            }
        }
        text.push_back(static_cast<wchar_t>(unit));
    }
    return false;
}

} // namespace

void LoadGameTexts() {
    GameTextCatalog catalog;
    HRSRC hResource = ::FindResourceW(NULL, MAKEINTRESOURCE(IDR_GAMETEXTS), RT_RCDATA);
    HGLOBAL hData = hResource ? ::LoadResource(NULL, hResource) : NULL;
    const BYTE* data = static_cast<const BYTE*>(hData ? ::LockResource(hData) : NULL);
    const size_t units = data ? ::SizeofResource(NULL, hResource) / 2 : 0;
    std::wstring strEnglish, strText;
    for (size_t i = 0; ReadText(data, units, i, strEnglish) && ReadText(data, units, i, strText);)
        catalog[strEnglish] = strText;
    SetGameTexts(std::move(catalog));
}
