// The help viewer the game starts, "peghelp.exe file:NAME#ANCHOR": the page
// is looked for among the program's files and shown by PlatShowPage, in the
// user's browser on a desktop or in a new tab of the browser the game runs in.
// It is shown in the user's language where there is a translation: for each
// of the user's languages in turn (Plat().languages), LANGUAGE/NAME, then
// LANGUAGE-WITHOUT-REGION/NAME (de_AT/, then de/), as the resources are
// looked for; the English NAME when no language has it.
#include "platform/core/Languages.h"
#include "platform/core/Platform.h"
#include "platform/core/ProgramFolders.h"
#include "platform/loader/Paths.h"
#include "platform/loader/Process.h"
#include "platform/loader/WinBase.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
const char HELP_VIEWER[] = "peghelp.exe";
const char HELP_PREFIX[] = "file:";

// The game's texts are ASCII; anything else is refused rather than guessed at.
bool ToAscii(LPCWSTR text, std::string& out) {
    if (!text)
        return false;
    out.clear();
    for (; *text; ++text) {
        if (static_cast<std::uint32_t>(*text) > 0x7F)
            return false;
        out.push_back(static_cast<char>(*text));
    }
    return true;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The handheld's file system ignores case in names.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// A path written for a file: URL, every byte but the unreserved ones and '/' escaped.
std::string PercentEncodePath(const std::string& path) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        unsigned char b = static_cast<unsigned char>(c);
        bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                    b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
        if (keep) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(HEX[b >> 4]);
            out.push_back(HEX[b & 0x0F]);
        }
    }
    return out;
}

// The help viewer's command line "file:NAME#ANCHOR", the anchor optional.
struct HelpRequest {
    std::string name;
    std::string fragment; // "#ANCHOR", or "" for none
};

bool ParseHelpRequest(const std::string& commandLine, HelpRequest& request) {
    std::string prefix = HELP_PREFIX;
    if (commandLine.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string rest = commandLine.substr(prefix.size());
    size_t hash = rest.find('#');
    request.name = rest.substr(0, hash);
    request.fragment.clear();
    if (hash != std::string::npos) {
        std::string anchor = rest.substr(hash + 1);
        if (!PlatIsPortableName(anchor))
            return false;
        request.fragment = "#" + anchor;
    }
    return PlatIsBareFileName(request.name);
}

// The page in the first of the user's languages that has it, else the
// English one; "" when there is neither.
std::string FindPage(const std::string& name) {
    for (const std::string& language : PlatLanguageSearchOrder(Plat().languages)) {
        std::string page = PlatFindProgramFileIn(language, name);
        if (!page.empty())
            return page;
    }
    return PlatFindProgramFile(name);
}

// Says where the page was looked for and where an install keeps it.
void ReportMissingPage(const HelpRequest& request) {
    std::string installed = PlatConfiguredDataFolder() + "/" + request.name;
    PlatReportProblem("cannot find the help page " + request.name + "; searched " +
                      PlatSearchedFolders() + "; an install keeps it at " +
                      PlatFileAddress(installed, request.fragment));
}
} // namespace

std::string PlatFileAddress(const std::string& path, const std::string& fragment) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return "";
    return "file://" + PercentEncodePath(absolute.string()) + fragment;
}

BOOL CreateProcessW(LPCWSTR imageName, LPWSTR commandLine, SECURITY_ATTRIBUTES*,
                    SECURITY_ATTRIBUTES*, BOOL, DWORD, LPVOID, LPCWSTR, STARTUPINFOW*,
                    PROCESS_INFORMATION* processInformation) {
    // The game keeps no handles of what it starts, so none are handed out.
    if (processInformation)
        *processInformation = PROCESS_INFORMATION{};
    std::string image;
    std::string line;
    if (!ToAscii(imageName, image) || !ToAscii(commandLine, line) ||
        !SameNameIgnoringCase(image, HELP_VIEWER) || !PlatIsActive())
        return FALSE;
    HelpRequest request;
    if (!ParseHelpRequest(line, request))
        return FALSE;
    std::string page = FindPage(request.name);
    if (page.empty()) {
        ReportMissingPage(request);
        return FALSE;
    }
    return PlatShowPage(page, request.fragment) ? TRUE : FALSE;
}
