// Pixel art kept as text: a legend that names the colour each character
// stands for, then pictures drawn one character per pixel. The build's
// picture tools read these files, so every picture can be reviewed in a diff.
//
//   # a comment
//   colour . silver
//   colour k black
//   picture help 3 2
//   .k.
//   kkk
//
// A picture's rows follow its header line: exactly `height` rows of exactly
// `width` characters, each one the legend names.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that can't be read or breaks the rules above; the message names the
// file and line.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArtPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string pixels; // row after row, one legend character per pixel
    int line = 0;       // of the header, for messages

    char At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

class ArtFile {
public:
    // `source` names the text in messages (its path, usually).
    static ArtFile Parse(std::string_view text, const std::string& source);
    static ArtFile Load(const std::string& path);

    const std::string& Source() const { return m_source; }
    const std::vector<ArtPicture>& Pictures() const { return m_pictures; }
    // The picture of that name; ArtError when the file has none.
    const ArtPicture& Picture(std::string_view name) const;
    // The colour name of a character the legend holds.
    const std::string& ColourOf(char c) const { return m_legend.at(c); }

private:
    std::string m_source;
    std::map<char, std::string> m_legend;
    std::vector<ArtPicture> m_pictures;
};
