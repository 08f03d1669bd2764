// Events described for a report and fed to the platform.
#include "tests/stress/Event.h"

#include "engine/HighScore.h"
#include "platform/user/Input.h"

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Turns a virtual-key code into the text a report shows, trying the named keys first, then the
// ranges whose text can be worked out from the code, and last the bare number.
std::string KeyName(UINT vk) {
    switch (vk) {
    case VK_RETURN:
        return "Enter";
    case VK_SPACE:
        return "Space";
    case VK_ESCAPE:
        return "Escape";
    case VK_LEFT:
        return "Left";
    case VK_RIGHT:
        return "Right";
    case VK_UP:
        return "Up";
    case VK_DOWN:
        return "Down";
    case VK_CONTROL:
        return "Ctrl";
    case VK_SHIFT:
        return "Shift";
    case VK_F1:
        return "F1";
    case VK_F2:
        return "F2";
    default:
        break;
    }
    // The virtual-key codes of digits and letters equal their ASCII characters, so the code itself
    // is the text: 0x4E gives "N".
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return "keypad " + std::to_string(vk - VK_NUMPAD0);
    // Room for the longest result: "key 0x" is 6 characters, a 32-bit code at most 8 hex digits,
    // and the terminator 1, so 15 of the 16 are used.
    char text[16];
    std::snprintf(text, sizeof text, "key 0x%02X", vk);
    return text;
}

std::string Point(POINT p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The event without its aim, which Describe adds. No default case, so a compiler can warn about an
// action left out here; the "?" is met only by a value outside the enumeration.
std::string Bare(const Event& e) {
    switch (e.action) {
    case Action::Tap:
        return "tap " + Point(e.at);
    case Action::Press:
        return "press " + Point(e.at);
    case Action::Move:
        return "move to " + Point(e.at);
    case Action::Release:
        return "release at " + Point(e.at);
    case Action::Key:
        return "key " + KeyName(e.vk);
    case Action::HeldKey:
        return "key " + KeyName(e.vk) + " held until it repeats";
    case Action::Chord:
        return KeyName(e.modifier) + "+" + KeyName(e.vk);
    case Action::Rotate:
        return "turn the device";
    case Action::Wait:
        return "wait " + std::to_string(e.ms) + " ms";
    case Action::Close:
        return "the desktop window's close button";
    case Action::Quit:
        return "the session ends";
    case Action::Rival:
        return "another game stores the high score " + std::to_string(e.score);
    }
    return "?";
}

// One full stroke, down then up, so that no key stays held after the event.
void Key(UINT vk) {
    PlatInputKey(vk, true);
    PlatInputKey(vk, false);
}

// Another process stores the score, and this one waits until it has.
void StoreAsRival(int score) {
    pid_t rival = fork();
    if (rival == 0) {
        WriteHighScore(score);
        // _exit skips the exit handlers and the flush of stdio buffers that fork copied; a plain
        // exit could print the parent's pending trace lines a second time.
        _exit(0);
    }
    int status = 0;
    if (rival > 0)
        waitpid(rival, &status, 0);
}

} // namespace

// The aim follows in brackets when there is one: Ctrl and N aimed at "New Game" read "Ctrl+N (New
// Game)".
std::string Describe(const Event& event) {
    std::string text = Bare(event);
    return event.aim.empty() ? text : text + " (" + event.aim + ")";
}

void Perform(const Event& e) {
    switch (e.action) {
    case Action::Tap:
        PlatInputPointer(PointerAction::Down, e.at.x, e.at.y);
        PlatInputPointer(PointerAction::Up, e.at.x, e.at.y);
        return;
    case Action::Press:
        PlatInputPointer(PointerAction::Down, e.at.x, e.at.y);
        return;
    case Action::Move:
        PlatInputPointer(PointerAction::Move, e.at.x, e.at.y);
        return;
    case Action::Release:
        PlatInputPointer(PointerAction::Up, e.at.x, e.at.y);
        return;
    case Action::Key:
        Key(e.vk);
        return;
    case Action::HeldKey:
        PlatInputKey(e.vk, true);
        // A second down with no up between them is what makes the key repeat.
        PlatInputKey(e.vk, true);
        PlatInputKey(e.vk, false);
        return;
    case Action::Chord:
        // The modifier goes down before the key and up after it, so that the whole stroke happens
        // while it is held.
        PlatInputKey(e.modifier, true);
        Key(e.vk);
        PlatInputKey(e.modifier, false);
        return;
    case Action::Rotate:
        PlatInputRotate();
        return;
    case Action::Close:
        PlatInputClose();
        return;
    case Action::Quit:
        PlatInputQuit();
        return;
    // The monkey hands a pause to its backend's Wait and does not call Perform for it.
    case Action::Wait:
        return;
    case Action::Rival:
        StoreAsRival(e.score);
        return;
    }
}
