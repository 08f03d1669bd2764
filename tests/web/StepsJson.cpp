// steps.json, written by hand: its names are plain ASCII and its numbers whole.
#include "tests/web/StepsJson.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Must stay the same as the name Script::StepFor() gives this step, or HighScoreShown() finds
// nothing and returns -1.
const char SHOW_HIGH_SCORE[] = "Show High Score";

void WriteFrame(std::ostream& out, const Frame& frame) {
    // Writes members without braces, so the same text can fill the "start" object or follow a
    // step's tap or key.
    out << "\"frame\": \"" << frame.file << "\", \"width\": " << frame.width
        << ", \"height\": " << frame.height;
}

void WriteStep(std::ostream& out, const LoggedStep& logged) {
    const Step& step = logged.step;
    // The name goes out unescaped; a quote or a backslash in it would break the JSON.
    out << "{\"name\": \"" << step.name << "\", ";
    if (step.turn)
        out << "\"key\": \"ctrl+r\"";
    else
        out << "\"tap\": [" << step.at.x << ", " << step.at.y << "]";
    // A step that ended the program has no frame, so its object goes from the tap straight to
    // "ends".
    if (logged.frame) {
        out << ", ";
        WriteFrame(out, *logged.frame);
    }
    if (step.ends)
        out << ", \"ends\": true";
    out << "}";
}

// The last step that shows the high score, or -1.
int HighScoreShown(const RunLog& run) {
    // Each match overwrites the one before, so the last wins. The index counts from 0 into the
    // run's "steps" array.
    int shown = -1;
    for (size_t i = 0; i < run.steps.size(); ++i)
        if (run.steps[i].step.name == SHOW_HIGH_SCORE)
            shown = static_cast<int>(i);
    return shown;
}

void WriteRun(std::ostream& out, const RunLog& run) {
    out << "{\n    \"start\": {";
    WriteFrame(out, run.start);
    out << "},\n    \"highScoreShown\": " << HighScoreShown(run) << ",\n    \"steps\": [";
    for (size_t i = 0; i < run.steps.size(); ++i) {
        // The comma goes before each step but the first, since JSON allows none after the last.
        out << (i ? ",\n      " : "\n      ");
        WriteStep(out, run.steps[i]);
    }
    out << "\n    ]\n  }";
}

} // namespace

void WriteStepsJson(const std::string& path, const FramesRecord& record) {
    // The text is built in memory first, so the file is opened, and an old one emptied, only once
    // it is complete.
    std::ostringstream json;
    json << "{\n  \"dpi\": " << record.device.dpi << ",\n  \"orientation\": \""
         << (record.device.landscape ? "landscape" : "portrait")
         << "\",\n  \"highScore\": " << record.highScore << ",\n  \"game\": ";
    WriteRun(json, record.game);
    json << ",\n  \"reload\": ";
    WriteRun(json, record.reload);
    json << "\n}\n";
    std::ofstream out(path);
    out << json.str();
    // A failed open leaves the stream failed too, so this one check covers opening, writing and
    // flushing.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}
