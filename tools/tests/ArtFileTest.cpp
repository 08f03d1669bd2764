// The pixel-art reader: what a good file gives, and the message each broken
// rule gives, with the file and line that break it.
#include "tools/ArtFile.h"

#include <gtest/gtest.h>

namespace {
TEST(ArtFile, ReadsTheLegendAndEveryPicture) {
    // Lines count from 1, comments and the blank one included. A "#" line is a comment only
    // outside a picture: the last line is the one-pixel row of "dot", read although no newline
    // ends it.
    ArtFile art = ArtFile::Parse("# two pictures\n"
                                 "colour . silver\n"
                                 "colour # black\n"
                                 "\n"
                                 "picture help 3 2\n"
                                 ".#.\r\n"
                                 "###  \n"
                                 "picture dot 1 1\n"
                                 "#",
                                 "test.txt");
    ASSERT_EQ(art.Pictures().size(), 2u);
    const ArtPicture& help = art.Picture("help");
    EXPECT_EQ(help.width, 3);
    EXPECT_EQ(help.height, 2);
    // Rows are joined with no separator, the carriage return of the first and the trailing spaces
    // of the second dropped, so 3 x 2 gives exactly 6 characters.
    EXPECT_EQ(help.pixels, ".#.###");
    EXPECT_EQ(help.line, 5);
    EXPECT_EQ(art.ColourOf(help.At(1, 0)), "black");
    EXPECT_EQ(art.ColourOf(help.At(0, 0)), "silver");
    EXPECT_EQ(art.Picture("dot").pixels, "#");
    EXPECT_THROW(art.Picture("missing"), ArtError);
}

struct Broken {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* text;
    const char* message;
};
// GoogleTest finds this by its argument's type and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

class BrokenArt : public testing::TestWithParam<Broken> {};

TEST_P(BrokenArt, SaysWhereAndWhat) {
    // Caught by hand rather than with EXPECT_THROW, because the message is compared too. An
    // exception of another type escapes and fails the test.
    try {
        ArtFile::Parse(GetParam().text, "art.txt");
        FAIL() << "parsed";
    } catch (const ArtError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenArt,
    testing::Values(
        Broken{"UnknownLine", "colour . white\npixel 1 1\n",
               "art.txt:2: expected 'colour', 'picture' or a comment, found 'pixel'"},
        Broken{"LegendNeedsOneCharacter", "colour .. white\n",
               "art.txt:1: a legend line is 'colour <character> <colour name>'"},
        Broken{"LegendTwice", "colour . white\ncolour . black\n",
               "art.txt:2: character '.' is in the legend twice"},
        Broken{"NoSize", "picture a 2\n",
               "art.txt:1: a picture starts with 'picture <name> <width> <height>', sides 1..1024"},
        Broken{"ZeroWide", "picture a 0 1\n",
               "art.txt:1: a picture starts with 'picture <name> <width> <height>', sides 1..1024"},
        Broken{"TooTall", "picture a 1 1025\n",
               "art.txt:1: a picture starts with 'picture <name> <width> <height>', sides 1..1024"},
        Broken{"ShortRow", "colour . white\npicture a 3 2\n...\n..\n",
               "art.txt:4: row 1 of 'a' is 2 wide, not 3"},
        Broken{"MissingRows", "colour . white\npicture a 1 3\n.\n",
               "art.txt:3: picture 'a' ends after 1 of 3 rows"},
        Broken{"CharacterNotInLegend", "colour . white\npicture a 2 1\n.x\n",
               "art.txt:3: character 'x' is not in the legend"},
        Broken{"PictureTwice", "colour . white\npicture a 1 1\n.\npicture a 1 1\n.\n",
               "art.txt:4: picture 'a' is drawn twice"}),
    [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

// A file that cannot be opened gives the same exception type as broken art, so a caller needs one
// handler for both.
TEST(ArtFile, AMissingFileSaysSo) {
    EXPECT_THROW(ArtFile::Load("/nonexistent/art.txt"), ArtError);
}
} // namespace
