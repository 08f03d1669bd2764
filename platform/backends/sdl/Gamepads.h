// Game controllers as the device's keys, so that neither the platform nor
// the game knows of pads: the D-pad and the left stick hold the arrow keys,
// repeating as a held key does; A is Enter, B Escape, Start F2 (a new game),
// Back F10 (the menu bar); Y and the shoulder buttons turn the device. Pads
// come and go while the program runs, through SDL's game controller
// interface and its mapping database. Keeps SDL's joystick API out of this
// header.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <map>
#include <memory>

union SDL_Event;
struct _SDL_GameController;

class Gamepads {
public:
    // Who notices, while the program waits, that a pad came or changed: the
    // program itself, looking for new pads now and then and reading those it
    // has (a desktop's), or its host, which wakes it (a page's: the
    // browser's gamepadconnected, and a watch over the pads' state, since a
    // browser tells of no press).
    enum class Watch { Program, Host };

    // Starts SDL's game controller subsystem; where it cannot start there are
    // no pads, which standard error says once, and nothing else changes.
    explicit Gamepads(Watch watch);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Feeds in one of SDL's controller events.
    void Handle(const SDL_Event& event);
    // How long a wait for input may last (-1: no limit) for the pads to be
    // heard in time: a held arrow's next repeat, and where the program
    // watches them, their next reading or the next look for a pad plugged in.
    int Wait(int timeoutMs) const;
    // Whether any pad is open, whose state a host is to watch.
    bool Open() const { return !m_pads.empty(); }
    // Reads the pads, whose events join SDL's queue, and repeats a held
    // arrow whose time has come.
    void Poll();
    // Lets go of every key the pads hold: the window lost the focus, and
    // SDL keeps the pads' presses from it until it has the focus again.
    void Release();

private:
    struct ControllerCloser {
        void operator()(_SDL_GameController* controller) const;
    };
    struct Pad {
        std::unique_ptr<_SDL_GameController, ControllerCloser> controller;
        unsigned buttons = 0; // a bit for each SDL_GameControllerButton held
        int stickX = 0;
        int stickY = 0;
        UINT stickArrow = 0; // the arrow key the left stick holds, or 0
    };

    void Added(int deviceIndex);
    void Button(int id, int button, bool down);
    void Axis(int id, int axis, int value);
    bool Holds(UINT vk) const;
    void Refresh();

    bool m_started = false;
    Watch m_watch;
    // The pads by their joystick instance ids.
    std::map<int, Pad> m_pads;
    // The keys the pads hold down, a bit for each of the keys they press.
    unsigned m_down = 0;
    // The arrow pressed last, which repeats while it is held; 0 for none.
    UINT m_repeatKey = 0;
    std::uint32_t m_repeatDue = 0;
};
