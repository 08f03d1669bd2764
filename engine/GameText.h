// The game's texts in the player's language. Every text the game shows or
// speaks is written in English (United States) and passed through GameText,
// which gives its translation from the catalog the program set, or the
// English text itself when there is no catalog or no entry for it.
#pragma once

#include <map>
#include <string>

// English text to translated text; format directives (%d) as in the English.
using GameTextCatalog = std::map<std::wstring, std::wstring>;

// Replaces the catalog; an empty one leaves the game in English.
void SetGameTexts(GameTextCatalog catalog);

// The translation of `english`, which lives until the next SetGameTexts.
const wchar_t* GameText(const wchar_t* english);
