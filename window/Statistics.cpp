// The record of games as a small text file:
//
//   # zelvane21 statistics 1
//   finished 3
//   abandoned 1
//   best 412
//   sum 903
//   game 412 2026-12-25 1 0 1 0 2
//   ...
//
// one "game" line per kept finished game, oldest first: score, date and the
// counts of natural blackjacks, five-card charlies, boards cleared, decks
// cleared and bombs played.
#include "window/Statistics.h"

#include "userfiles/PlainNumber.h"
#include "userfiles/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
const char VERSION_LINE[] = "# zelvane21 statistics 1";
const char RECORD_NAME[] = "statistics";
const char ASIDE_NAME[] = "statistics.damaged";
const char WHAT[] = "the statistics";
const int MAX_ASIDE = 99;
// Five totals and fifty games, each line well below 100 bytes.
const size_t MAX_CONTENT = 8192;
const std::int64_t MAX_COUNT = INT64_MAX / 4;

std::string DataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

// A stored number of at most 18 digits.
std::optional<std::int64_t> Number(std::string_view digits) {
    return ParsePlainNumber(digits, 999'999'999'999'999'999);
}

std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    for (;;) {
        size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos)
            return words;
        start = space + 1;
    }
}

bool IsDate(std::string_view d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9')
            return false;
    const int month = (d[5] - '0') * 10 + (d[6] - '0');
    const int day = (d[8] - '0') * 10 + (d[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<std::int64_t> Total(std::string_view line, std::string_view key) {
    std::vector<std::string_view> words = Split(line);
    if (words.size() != 2 || words[0] != key)
        return std::nullopt;
    std::optional<std::int64_t> value = Number(words[1]);
    return value && *value <= MAX_COUNT ? value : std::nullopt;
}

std::optional<FinishedGame> Game(std::string_view line) {
    std::vector<std::string_view> words = Split(line);
    if (words.size() != 8 || words[0] != "game" || !IsDate(words[2]))
        return std::nullopt;
    FinishedGame game;
    std::optional<std::int64_t> score = Number(words[1]);
    if (!score || *score > INT32_MAX)
        return std::nullopt;
    game.score = static_cast<int>(*score);
    game.date = std::string(words[2]);
    for (int i = 0; i < 5; ++i) {
        std::optional<std::int64_t> count = Number(words[3 + i]);
        if (!count || *count > INT32_MAX)
            return std::nullopt;
        game.bonuses[i] = static_cast<int>(*count);
    }
    return game;
}

double Mean(std::vector<FinishedGame>::const_iterator first,
            std::vector<FinishedGame>::const_iterator last) {
    if (first == last)
        return 0;
    double sum = 0;
    for (auto it = first; it != last; ++it)
        sum += it->score;
    return sum / static_cast<double>(last - first);
}

// The stored record under the lock, setting aside a text that does not read;
// nullopt, leaving it where it is, when it cannot be set aside.
std::optional<GameRecord> Stored(const std::string& folder,
                                 const std::optional<std::string>& text) {
    if (!text)
        return GameRecord();
    if (std::optional<GameRecord> record = ParseGameRecord(*text))
        return *record;
    // An earlier damaged record set aside stays: each takes the first free name.
    std::string name = ASIDE_NAME;
    for (int n = 2; ReadUserFile(folder + "/" + name, 0); ++n) {
        if (n > MAX_ASIDE) {
            ReportSaveFailure("the damaged statistics", folder + "/" + name, "too many set aside");
            return std::nullopt;
        }
        name = std::string(ASIDE_NAME) + "." + std::to_string(n);
    }
    const std::string aside = folder + "/" + name;
    if (UserFileError failed = ReplaceUserFile(folder, name, *text)) {
        ReportSaveFailure("the damaged statistics", failed);
        return std::nullopt;
    }
    std::fprintf(stderr, "zelvane21: the statistics did not read; set aside as %s\n",
                 aside.c_str());
    return GameRecord();
}

void Update(void (*change)(GameRecord&, const FinishedGame*), const FinishedGame* game) {
    try {
        std::string folder = DataFolder();
        if (folder.empty()) {
            ReportSaveFailure(WHAT, "", "no home folder to keep it in");
            return;
        }
        auto update = [&](const std::optional<std::string>& text) -> std::optional<std::string> {
            std::optional<GameRecord> record = Stored(folder, text);
            if (!record)
                return std::nullopt;
            change(*record, game);
            return FormatGameRecord(*record);
        };
        if (UserFileError failed = UpdateUserFile(folder, RECORD_NAME, MAX_CONTENT, update))
            ReportSaveFailure(WHAT, failed);
    } catch (...) {
        // Only allocation can throw here.
        ReportSaveFailure(WHAT, "", std::strerror(ENOMEM));
    }
}
} // namespace

void GameRecord::AddFinished(const FinishedGame& game) {
    finished = std::min(finished + 1, MAX_COUNT);
    scoreSum = std::min(scoreSum + game.score, MAX_COUNT);
    best = std::max(best, game.score);
    recent.push_back(game);
    if (recent.size() > KEPT_GAMES)
        recent.erase(recent.begin());
}

double GameRecord::MeanOfAll() const {
    return finished ? static_cast<double>(scoreSum) / static_cast<double>(finished) : 0;
}

double GameRecord::Median() const {
    if (recent.empty())
        return 0;
    std::vector<int> scores;
    for (const FinishedGame& game : recent)
        scores.push_back(game.score);
    std::sort(scores.begin(), scores.end());
    const size_t n = scores.size();
    return n % 2 ? scores[n / 2] : (scores[n / 2 - 1] + static_cast<double>(scores[n / 2])) / 2;
}

double GameRecord::MeanOfLastTen() const {
    return Mean(recent.end() - std::min<size_t>(recent.size(), 10), recent.end());
}

std::string FormatGameRecord(const GameRecord& record) {
    std::string out = std::string(VERSION_LINE) + "\n";
    out += "finished " + std::to_string(record.finished) + "\n";
    out += "abandoned " + std::to_string(record.abandoned) + "\n";
    out += "best " + std::to_string(record.best) + "\n";
    out += "sum " + std::to_string(record.scoreSum) + "\n";
    for (const FinishedGame& game : record.recent) {
        out += "game " + std::to_string(game.score) + " " + game.date;
        for (int count : game.bonuses)
            out += " " + std::to_string(count);
        out += "\n";
    }
    return out;
}

std::optional<GameRecord> ParseGameRecord(std::string_view text) {
    if (text.size() > MAX_CONTENT || text.empty() || text.back() != '\n')
        return std::nullopt;
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 5 || lines[0] != VERSION_LINE)
        return std::nullopt;
    std::optional<std::int64_t> finished = Total(lines[1], "finished");
    std::optional<std::int64_t> abandoned = Total(lines[2], "abandoned");
    std::optional<std::int64_t> best = Total(lines[3], "best");
    std::optional<std::int64_t> sum = Total(lines[4], "sum");
    if (!finished || !abandoned || !best || *best > INT32_MAX || !sum)
        return std::nullopt;
    GameRecord record;
    record.finished = *finished;
    record.abandoned = *abandoned;
    record.best = static_cast<int>(*best);
    record.scoreSum = *sum;
    for (size_t i = 5; i < lines.size(); ++i) {
        std::optional<FinishedGame> game = Game(lines[i]);
        if (!game || game->score > record.best)
            return std::nullopt;
        record.recent.push_back(*game);
    }
    // Every finished game up to the last fifty is kept; none is kept twice.
    const size_t kept =
        static_cast<size_t>(std::min<std::int64_t>(*finished, GameRecord::KEPT_GAMES));
    if (record.recent.size() != kept || (*finished == 0 && (*best != 0 || *sum != 0)))
        return std::nullopt;
    return record;
}

GameRecord ReadGameRecord() {
    try {
        std::string folder = DataFolder();
        if (folder.empty())
            return GameRecord();
        std::optional<std::string> text = ReadUserFile(folder + "/" + RECORD_NAME, MAX_CONTENT);
        std::optional<GameRecord> record = text ? ParseGameRecord(*text) : std::nullopt;
        return record ? *record : GameRecord();
    } catch (...) {
        return GameRecord();
    }
}

void RecordFinishedGame(const FinishedGame& game) {
    Update([](GameRecord& record, const FinishedGame* g) { record.AddFinished(*g); }, &game);
}

void RecordAbandonedGame() {
    Update(
        [](GameRecord& record, const FinishedGame*) {
            record.abandoned = std::min(record.abandoned + 1, MAX_COUNT);
        },
        nullptr);
}

void ResetGameRecord() {
    Update([](GameRecord& record, const FinishedGame*) { record = GameRecord(); }, nullptr);
}
