// A run of the game. Each step is taken when the program waits for input,
// after the last one's effects have been painted and presented, so the
// frame logged then is what the user sees after it. A step that ends the
// program leaves no wait, and no frame, behind it.
#include "tests/web/GameRun.h"

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Platform.h"
#include "platform/user/Input.h"
#include "window/GameApp.h"
#include "window/Geometry.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

void Perform(const Step& step) {
    if (step.turn) {
        PlatInputRotate();
        return;
    }
    PlatInputPointer(PointerAction::Down, step.at.x, step.at.y);
    PlatInputPointer(PointerAction::Up, step.at.x, step.at.y);
}

class Player {
public:
    Player(HeadlessBackend& backend, const RunSetup& setup, std::vector<Move> moves)
        : m_backend(backend), m_log(backend, setup.outFolder, setup.prefix),
          m_script(std::move(moves)) {
        backend.OnAlert([this](const PlatAlert& alert) { m_script.AlertShown(alert); });
        backend.Call([this] { Turn(); });
    }

    // The frame of the last step, then the next step and a turn after it.
    // A failure stops the script; the backend then closes the program.
    void Turn() {
        try {
            m_log.Capture();
            std::optional<Step> step = m_script.Next();
            if (!step)
                return;
            m_log.Add(*step);
            Perform(*step);
            m_backend.Call([this] { Turn(); });
        } catch (const std::exception& e) {
            m_error = e.what();
        }
    }

    const RunLog& Log() const { return m_log.Log(); }
    const std::string& Error() const { return m_error; }

private:
    HeadlessBackend& m_backend;
    FrameLog m_log;
    Script m_script;
    std::string m_error;
};

// Every step has its frame but one that ends the program, which must be last.
void CheckEnding(const RunLog& log) {
    for (size_t i = 0; i < log.steps.size(); ++i) {
        const LoggedStep& s = log.steps[i];
        if (s.step.ends && (s.frame || i + 1 != log.steps.size()))
            throw std::runtime_error("the program went on after " + s.step.name);
        if (!s.step.ends && !s.frame)
            throw std::runtime_error("the program ended at " + s.step.name);
    }
}

} // namespace

RunLog PlayGame(const RunSetup& setup, std::vector<Move> moves) {
    HeadlessBackend backend;
    PlatformContext plat(setup.device, backend);
    plat.fileFolders = setup.fileFolders;
    // The help page is found, but no browser starts.
    plat.launcher = [](const std::vector<std::string>&) { return true; };
    Player player(backend, setup, std::move(moves));
    // The game reads the density once per process; each run has a device of its own.
    g_nDpiX = 0;
    g_nDpiY = 0;
    theApp.InitInstance();
    if (!player.Error().empty())
        throw std::runtime_error(player.Error());
    CheckEnding(player.Log());
    return player.Log();
}
