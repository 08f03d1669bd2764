// Reads pixel-art text files (see ArtFile.h) and checks every rule as it goes.
#include "tools/ArtFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {
// Turns the text of a pixel-art file into a legend and a list of pictures, and stops with an
// ArtError at the first line that breaks a rule. Load reads the whole file and hands it to Parse,
// which runs one Parser over it. The parser goes down the lines once, so a legend line has to come
// before the first picture that uses its character. The loop over top-level lines and the loop
// over a picture's rows share one position and one line number, so parsing goes on right below a
// picture's last row.
constexpr int kMaxSide = 1024;

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Dropping the carriage return lets a file with CRLF line ends give rows of the same width as one
// with LF. Blanks at the end of a pixel row go too; a blank can't be a legend character, since
// SplitWords splits there.
std::string_view TrimEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool IsName(std::string_view word) {
    if (word.empty())
        return false;
    for (char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_'))
            return false;
    }
    return true;
}

// The whole word must be the number: "12x" leaves ptr short of end, "0" and "1025" fall outside
// the range, and a number too big for int comes back as an error. `out` may have changed even when
// the result is false.
bool ParseSide(std::string_view word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 1 && out <= kMaxSide;
}

class Parser {
public:
    Parser(std::string_view text, const std::string& source) : m_text(text), m_source(source) {}

    void Run(std::map<char, std::string>& legend, std::vector<ArtPicture>& pictures) {
        std::string_view line;
        while (NextLine(line)) {
            std::vector<std::string_view> words = SplitWords(line);
            // Pixel rows don't pass through here, as ReadPicture takes them itself, so a row may
            // begin with '#'.
            if (words.empty() || words[0][0] == '#')
                continue;
            if (words[0] == "colour")
                ReadColour(words, legend);
            else if (words[0] == "picture")
                pictures.push_back(ReadPicture(words, legend, pictures));
            else
                Fail("expected 'colour', 'picture' or a comment, found '" + std::string(words[0]) +
                     "'");
        }
    }

private:
    bool NextLine(std::string_view& line) {
        // After a last line without a newline m_pos is one past the size, hence >=. A newline at
        // the very end adds no empty line.
        if (m_pos >= m_text.size())
            return false;
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = TrimEnd(m_text.substr(m_pos, end - m_pos));
        m_pos = end + 1;
        ++m_line;
        return true;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw ArtError(m_source + ":" + std::to_string(m_line) + ": " + what);
    }

    void ReadColour(const std::vector<std::string_view>& words,
                    std::map<char, std::string>& legend) const {
        if (words.size() != 3 || words[1].size() != 1 || !IsName(words[2]))
            Fail("a legend line is 'colour <character> <colour name>'");
        char c = words[1][0];
        if (!legend.emplace(c, std::string(words[2])).second)
            Fail(std::string("character '") + c + "' is in the legend twice");
    }

    ArtPicture ReadPicture(const std::vector<std::string_view>& words,
                           const std::map<char, std::string>& legend,
                           const std::vector<ArtPicture>& earlier) {
        ArtPicture picture;
        if (words.size() != 4 || !IsName(words[1]) || !ParseSide(words[2], picture.width) ||
            !ParseSide(words[3], picture.height))
            Fail("a picture starts with 'picture <name> <width> <height>', sides 1.." +
                 std::to_string(kMaxSide));
        picture.name = std::string(words[1]);
        for (const ArtPicture& other : earlier) {
            if (other.name == picture.name)
                Fail("picture '" + picture.name + "' is drawn twice");
        }
        picture.line = m_line;
        // Sides of at most 1024 keep the product within 1048576, so it can't overflow an int.
        picture.pixels.reserve(static_cast<size_t>(picture.width * picture.height));
        for (int row = 0; row < picture.height; ++row) {
            std::string_view line;
            if (!NextLine(line))
                Fail("picture '" + picture.name + "' ends after " + std::to_string(row) + " of " +
                     std::to_string(picture.height) + " rows");
            if (line.size() != static_cast<size_t>(picture.width))
                Fail("row " + std::to_string(row) + " of '" + picture.name + "' is " +
                     std::to_string(line.size()) + " wide, not " + std::to_string(picture.width));
            // Once this holds for the row, ColourOf finds a name for each of its characters.
            for (char c : line) {
                if (!legend.count(c))
                    Fail(std::string("character '") + c + "' is not in the legend");
            }
            picture.pixels.append(line);
        }
        return picture;
    }

    std::string_view m_text;
    const std::string& m_source;
    size_t m_pos = 0;
    int m_line = 0;
};
} // namespace

ArtFile ArtFile::Parse(std::string_view text, const std::string& source) {
    ArtFile file;
    file.m_source = source;
    Parser(text, source).Run(file.m_legend, file.m_pictures);
    return file;
}

ArtFile ArtFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ArtError(path + ": can't be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw ArtError(path + ": can't be read");
    // The parsed file copies what it keeps into its own strings, so the temporary text may go when
    // Parse returns.
    return Parse(text.str(), path);
}

const ArtPicture& ArtFile::Picture(std::string_view name) const {
    for (const ArtPicture& picture : m_pictures) {
        if (picture.name == name)
            return picture;
    }
    throw ArtError(m_source + ": has no picture '" + std::string(name) + "'");
}
