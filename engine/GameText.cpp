// The catalog of the game's texts, and the lookup every text goes through.
#include "engine/GameText.h"

#include <utility>

namespace {
GameTextCatalog& Catalog() {
    static GameTextCatalog catalog;
    return catalog;
}
} // namespace

void SetGameTexts(GameTextCatalog catalog) {
    Catalog() = std::move(catalog);
}

const wchar_t* GameText(const wchar_t* english) {
    const GameTextCatalog& catalog = Catalog();
    if (catalog.empty())
        return english;
    auto found = catalog.find(english);
    return found == catalog.end() ? english : found->second.c_str();
}
