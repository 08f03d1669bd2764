// The kept game's file: its text, read back strictly, and keeping, reading
// and forgetting it in the user's data folder beside the high score.
//
//   zelvane21 kept game 1
//   pile 10 17            five lines, piles 1 to 5: their cards bottom first
//   hand 46               the card in hand (61: the bomb card)
//   score 35
//   deck 0000100...       52 marks, 1 for each card out in this pass, by code
//   label TEXT            the message label as shown
//   message TEXT          the message the next refresh shows
//   score-pane TEXT       the status panes as shown
//   cards-pane TEXT
//
// A line is its key, then a space and its value unless the value is empty;
// numbers are plain decimals, texts UTF-8.
#include "engine/KeptGame.h"

#include "userfiles/PlainNumber.h"
#include "userfiles/UserFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const char VERSION_LINE[] = "zelvane21 kept game 1";
const int PILES = 5;
const int DECK_SIZE = 52;
const int MAX_PILE = 4;
// A text's longest UTF-8; the whole file stays well below MAX_CONTENT, and
// one byte more than that proves a file too long.
const size_t MAX_TEXT = 255;
const size_t MAX_CONTENT = 2048;

const char GAME_NAME[] = "game";
const char WHAT_KEPT[] = "the game in progress";
const char WHAT_FORGOTTEN[] = "the end of the game in progress";

static_assert(sizeof(wchar_t) == 4, "the window's texts are UTF-32");

std::string DataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A label's text: UTF-8 of no more than MAX_TEXT bytes, no control character,
// no surrogate, no overlong form.
std::optional<std::wstring> DecodeText(std::string_view bytes) {
    if (bytes.size() > MAX_TEXT)
        return std::nullopt;
    std::wstring text;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int more;
        char32_t c;
        if (lead < 0x80) {
            more = 0;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            c = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (bytes.size() - i - 1 < static_cast<size_t>(more))
            return std::nullopt;
        for (int j = 1; j <= more; ++j) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + j]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        static const char32_t LEAST[] = {0, 0x80, 0x800, 0x10000};
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        if (c < LEAST[more] || control || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return std::nullopt;
        text += static_cast<wchar_t>(c);
        i += 1 + more;
    }
    return text;
}

// A stored number of 0 .. INT32_MAX.
std::optional<int> DecodeNumber(std::string_view digits) {
    std::optional<std::int64_t> value = ParsePlainNumber(digits, INT32_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

// The text's lines, each without its newline; nullopt unless the last ends in one.
std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The value of a line of `key`; nullopt when the line is of another key.
std::optional<std::string_view> Value(std::string_view line, std::string_view key) {
    if (!line.starts_with(key))
        return std::nullopt;
    line.remove_prefix(key.size());
    if (line.empty())
        return line;
    if (line[0] != ' ' || line.size() == 1)
        return std::nullopt;
    return line.substr(1);
}

void AppendLine(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    if (!value.empty()) {
        out += ' ';
        out += value;
    }
    out += '\n';
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

bool ParsePile(std::string_view value, int& count, int cards[MAX_PILE]) {
    count = 0;
    while (!value.empty()) {
        const size_t end = value.find(' ');
        std::optional<int> code = DecodeNumber(value.substr(0, end));
        if (count == MAX_PILE || !code || *code < 1 || *code > DECK_SIZE)
            return false;
        cards[count++] = *code;
        if (end == std::string_view::npos)
            break;
        value.remove_prefix(end + 1);
        if (value.empty())
            return false;
    }
    return true;
}

bool ParseDeck(std::string_view value, bool drawn[DECK_SIZE], int& count) {
    if (value.size() != DECK_SIZE)
        return false;
    count = 0;
    for (int i = 0; i < DECK_SIZE; ++i) {
        if (value[i] != '0' && value[i] != '1')
            return false;
        drawn[i] = value[i] == '1';
        count += drawn[i] ? 1 : 0;
    }
    return true;
}

} // namespace

std::string FormatKeptGame(const KeptGame& game) {
    const GameState& s = game.state;
    std::string out = std::string(VERSION_LINE) + "\n";
    for (int k = 0; k < PILES; ++k) {
        std::string cards;
        for (int j = 0; j < s.pileCount[k] && j < MAX_PILE; ++j)
            cards += (j ? " " : "") + std::to_string(s.pileCards[k][j]);
        AppendLine(out, "pile", cards);
    }
    AppendLine(out, "hand", std::to_string(s.currentCard));
    AppendLine(out, "score", std::to_string(s.score));
    std::string marks;
    for (bool drawn : s.deckDrawn)
        marks += drawn ? '1' : '0';
    AppendLine(out, "deck", marks);
    AppendLine(out, "label", Utf8(game.label));
    AppendLine(out, "message", Utf8(game.message));
    AppendLine(out, "score-pane", Utf8(game.scorePane));
    AppendLine(out, "cards-pane", Utf8(game.cardsPane));
    return out;
}

std::optional<KeptGame> ParseKeptGame(std::string_view text) {
    if (text.size() > MAX_CONTENT)
        return std::nullopt;
    std::optional<std::vector<std::string_view>> lines = Lines(text);
    static const char* const KEYS[] = {"pile",  "pile",    "pile",       "pile",
                                       "pile",  "hand",    "score",      "deck",
                                       "label", "message", "score-pane", "cards-pane"};
    const size_t items = sizeof KEYS / sizeof KEYS[0];
    if (!lines || lines->size() != 1 + items || (*lines)[0] != VERSION_LINE)
        return std::nullopt;
    std::optional<std::string_view> values[items];
    for (size_t i = 0; i < items; ++i)
        if (!(values[i] = Value((*lines)[1 + i], KEYS[i])))
            return std::nullopt;

    KeptGame game{};
    GameState& s = game.state;
    for (int k = 0; k < PILES; ++k)
        if (!ParsePile(*values[k], s.pileCount[k], s.pileCards[k]))
            return std::nullopt;
    std::optional<int> hand = DecodeNumber(*values[5]);
    std::optional<int> score = DecodeNumber(*values[6]);
    if (!hand || (*hand != CARD_BOMB && (*hand < 1 || *hand > DECK_SIZE)) || !score)
        return std::nullopt;
    s.currentCard = *hand;
    s.score = *score;
    if (!ParseDeck(*values[7], s.deckDrawn, s.deckCount))
        return std::nullopt;
    std::wstring* texts[] = {&game.label, &game.message, &game.scorePane, &game.cardsPane};
    for (size_t i = 0; i < 4; ++i) {
        std::optional<std::wstring> decoded = DecodeText(*values[8 + i]);
        if (!decoded)
            return std::nullopt;
        *texts[i] = std::move(*decoded);
    }
    return game;
}

void KeepGame(const KeptGame& game) {
    try {
        std::string folder = DataFolder();
        if (folder.empty()) {
            ReportSaveFailure(WHAT_KEPT, "", "no home folder to keep it in");
            return;
        }
        if (UserFileError failed = ReplaceUserFile(folder, GAME_NAME, FormatKeptGame(game)))
            ReportSaveFailure(WHAT_KEPT, failed);
    } catch (...) {
        // Only allocation can throw here.
        ReportSaveFailure(WHAT_KEPT, "", std::strerror(ENOMEM));
    }
}

std::optional<KeptGame> ReadKeptGame() {
    try {
        std::string folder = DataFolder();
        if (folder.empty())
            return std::nullopt;
        std::optional<std::string> text = ReadUserFile(folder + "/" + GAME_NAME, MAX_CONTENT);
        return text ? ParseKeptGame(*text) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

void ForgetKeptGame() {
    try {
        std::string folder = DataFolder();
        if (folder.empty())
            return;
        if (UserFileError failed = RemoveUserFile(folder, GAME_NAME))
            ReportSaveFailure(WHAT_FORGOTTEN, failed);
    } catch (...) {
        ReportSaveFailure(WHAT_FORGOTTEN, "", std::strerror(ENOMEM));
    }
}
