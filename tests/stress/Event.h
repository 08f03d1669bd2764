// One thing a person does to the handheld: a tap, a press, move or release
// of the stylus, a key or a chord, a turn of the device, a pause, the
// desktop's close button or the session ending; or what another copy of the
// game does meanwhile: store a high score of its own. Each says what it was aimed
// at, for the report of a broken rule, and is fed in as the backends feed input.
#pragma once

#include "platform/Win32.h"

#include <string>

enum class Action {
    Tap,
    Press,
    Move,
    Release,
    Key,
    HeldKey,
    Chord,
    Rotate,
    Wait,
    Close,
    Quit,
    Rival
};

struct Event {
    Action action = Action::Wait;
    POINT at{0, 0};    // device screen pixels, for the stylus
    UINT vk = 0;       // the key, for keys and chords
    UINT modifier = 0; // held through a chord
    int ms = 0;        // for a pause
    int score = 0;     // what a rival game stores
    std::string aim;   // what the stylus or the key was meant for
};

// One line, e.g. "tap (120, 88) on pile 2" or "Ctrl+N (New Game)".
std::string Describe(const Event& event);

// Feeds the event to the platform, as a backend feeds the user's input. A
// pause is the backend's to make: it is not fed here. A rival's score is
// stored by a child process, as a second copy of the game would store it.
void Perform(const Event& event);
