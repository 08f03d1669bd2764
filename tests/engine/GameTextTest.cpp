// The game's texts through a catalog: each text the engine shows comes from
// the catalog, its numbers written in where the translation puts them; a
// text the catalog lacks stays English, and an empty catalog is English.
#include "engine/GameText.h"

#include "GameFixture.h"

#include <gtest/gtest.h>

namespace {

// A catalog that marks what it translates, so that a test can tell it from
// English: the natural's message left out, and formats whose words move
// round their numbers.
GameTextCatalog MarkedCatalog() {
    return {{L"Score: %d", L"[Score %d]"},
            {L"Cards Left: %d", L"[%d left]"},
            {L"Pile %d Cleared!", L"[Pile %d emptied]"},
            {L"Five Card Charlie!", L"[Five Card Charlie]"}};
}

class GameTextTest : public GameFixture {
protected:
    void TearDown() override {
        SetGameTexts({});
        GameFixture::TearDown();
    }
};

TEST_F(GameTextTest, TheEngineShowsTheCatalogsTextsAndEnglishForTheRest) {
    SetGameTexts(MarkedCatalog());
    Play({{Card(9, 3), 4}, {Card(A), 0}, {Card(K), 0}}, Card(4));
    EXPECT_EQ(view.pane[0], L"[Score 35]");
    EXPECT_EQ(view.pane[1], L"[48 left]");
    EXPECT_EQ(view.message, L"Natural Blackjack! +35");
}

TEST_F(GameTextTest, AFormatsNumberGoesWhereTheTranslationPutsIt) {
    SetGameTexts(MarkedCatalog());
    script.Bomb();
    game.NewGame();
    Place(2, Card(7));
    EXPECT_EQ(view.message, L"[Pile 3 emptied]");
}

TEST_F(GameTextTest, AnEmptyCatalogIsEnglish) {
    SetGameTexts(MarkedCatalog());
    SetGameTexts({});
    EXPECT_STREQ(GameText(L"Game Over!"), L"Game Over!");
    script.Bomb();
    game.NewGame();
    Place(4, Card(7));
    EXPECT_EQ(view.message, L"Pile 5 Cleared!");
}

} // namespace
