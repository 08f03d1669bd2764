// The events' weights and how each event is aimed. Plays outweigh the rest
// so that games reach their end: a new game comes about once in fifty
// events and the program ends about once in a hundred and twenty, so that
// a window sees whole games and game overs, and restarts are frequent.
#include "tests/stress/EventStream.h"

#include <iterator>

namespace {

// An event that is its action alone.
Event Only(Action action) {
    Event e;
    e.action = action;
    return e;
}

const UINT PILE_KEYS = 5;
const std::uint32_t RIVAL_SCORES = 400;
} // namespace

// Weights out of their sum, while no alert, open menu or held stylus asks for more.
const EventStream::Weighted EventStream::PLAY[] = {
    {330, &EventStream::TapPile},     {130, &EventStream::PileKey},
    {60, &EventStream::FrameKey},     {120, &EventStream::TapAnywhere},
    {25, &EventStream::TapBarButton}, {8, &EventStream::NewGameKey},
    {1, &EventStream::ExitKey},       {25, &EventStream::OtherKey},
    {15, &EventStream::HeldKey},      {30, &EventStream::Press},
    {12, &EventStream::Rotate},       {25, &EventStream::Wait},
    {1, &EventStream::Close},         {1, &EventStream::Quit},
    {1, &EventStream::TapShellOk},    {2, &EventStream::Rival},
};

// A held stylus moves or lifts; meanwhile keys and the device still act.
const EventStream::Weighted EventStream::WITH_POINTER_DOWN[] = {
    {35, &EventStream::Move},    {35, &EventStream::Release},   {10, &EventStream::PileKey},
    {5, &EventStream::FrameKey}, {3, &EventStream::NewGameKey}, {4, &EventStream::OtherKey},
    {3, &EventStream::Rotate},   {4, &EventStream::Wait},       {1, &EventStream::Close},
};

// What hits an alert before it is answered: above all the ways to a new
// game and out of the program, which a game over's alerts must outlast.
const EventStream::Weighted EventStream::UNDER_ALERT[] = {
    {10, &EventStream::NewGameKey},  {10, &EventStream::TapBarButton}, {20, &EventStream::TapPile},
    {20, &EventStream::TapAnywhere}, {10, &EventStream::PileKey},      {5, &EventStream::OtherKey},
    {3, &EventStream::HeldKey},      {5, &EventStream::Press},         {5, &EventStream::Rotate},
    {5, &EventStream::Wait},         {3, &EventStream::ExitKey},       {3, &EventStream::Close},
    {3, &EventStream::TapShellOk},   {1, &EventStream::Quit},          {5, &EventStream::Rival},
};

Event EventStream::Next(const Places& places, bool pointerDown) {
    if (pointerDown)
        return Pick(WITH_POINTER_DOWN, std::size(WITH_POINTER_DOWN), places);
    if (places.alertUp)
        return Chance(60) ? AnswerAlert(places) : Pick(UNDER_ALERT, std::size(UNDER_ALERT), places);
    if (!places.menuItems.empty() && Chance(50))
        return TapMenuItem(places);
    return Pick(PLAY, std::size(PLAY), places);
}

DeviceOptions EventStream::NextDevice() {
    DeviceOptions options;
    options.dpi = Chance(50) ? 96 : 192;
    options.landscape = Chance(50);
    options.zoom = 1;
    return options;
}

Event EventStream::Pick(const Weighted* table, size_t count, const Places& places) {
    std::uint32_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += static_cast<std::uint32_t>(table[i].weight);
    std::uint32_t roll = Below(total);
    for (size_t i = 0; i < count; ++i) {
        if (roll < static_cast<std::uint32_t>(table[i].weight))
            return (this->*table[i].make)(places);
        roll -= static_cast<std::uint32_t>(table[i].weight);
    }
    return (this->*table[count - 1].make)(places);
}

// A point of the rectangle; its corner when it holds none.
POINT EventStream::Within(const RECT& rc) {
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return POINT{rc.left, rc.top};
    return POINT{Between(rc.left, rc.right - 1), Between(rc.top, rc.bottom - 1)};
}

const RECT& EventStream::AnyOf(const std::vector<RECT>& rects) {
    return rects[Below(rects.size())];
}

Event EventStream::TapAt(const Places& places, POINT p) {
    Event e;
    e.action = Action::Tap;
    e.at = p;
    e.aim = NameOf(places, p);
    return e;
}

Event EventStream::TapPile(const Places& places) {
    if (places.pileBands.empty())
        return TapAnywhere(places);
    return TapAt(places, Within(AnyOf(places.pileBands)));
}

Event EventStream::TapAnywhere(const Places& places) {
    return TapAt(places, Within(places.screen));
}

Event EventStream::TapBarButton(const Places& places) {
    if (places.barButtons.empty())
        return TapAt(places, Within(places.commandStrip));
    return TapAt(places, Within(AnyOf(places.barButtons)));
}

Event EventStream::TapMenuItem(const Places& places) {
    return TapAt(places, Within(AnyOf(places.menuItems)));
}

Event EventStream::TapShellOk(const Places& places) {
    return TapAt(places, Within(places.shellOk));
}

Event EventStream::PileKey(const Places&) {
    Event e;
    e.action = Action::Key;
    UINT k = Below(PILE_KEYS);
    e.vk = Chance(50) ? '1' + k : VK_NUMPAD1 + k;
    e.aim = "pile " + std::to_string(k + 1);
    return e;
}

Event EventStream::FrameKey(const Places&) {
    static const UINT KEYS[] = {VK_LEFT, VK_RIGHT, VK_RETURN, VK_SPACE};
    Event e;
    e.action = Action::Key;
    e.vk = KEYS[Below(std::size(KEYS))];
    return e;
}

Event EventStream::NewGameKey(const Places&) {
    Event e;
    e.aim = "New Game";
    if (Chance(50)) {
        e.action = Action::Key;
        e.vk = VK_F2;
    } else {
        e.action = Action::Chord;
        e.modifier = VK_CONTROL;
        e.vk = 'N';
    }
    return e;
}

Event EventStream::ExitKey(const Places&) {
    Event e;
    e.action = Action::Chord;
    e.modifier = VK_CONTROL;
    e.vk = 'Q';
    e.aim = "Exit";
    return e;
}

// Keys the window does not use as well as those it does: Escape, help,
// Ctrl with the desktop's turn key or any letter, and any key at all.
Event EventStream::OtherKey(const Places&) {
    Event e;
    e.action = Action::Key;
    switch (Below(5)) {
    case 0:
        e.vk = VK_ESCAPE;
        break;
    case 1:
        e.vk = VK_F1;
        e.aim = "help";
        break;
    case 2:
        e.action = Action::Chord;
        e.modifier = Chance(80) ? VK_CONTROL : VK_SHIFT;
        e.vk = Chance(50) ? 'R' : 'A' + Below(26);
        break;
    default:
        e.vk = 1 + Below(254);
        break;
    }
    return e;
}

Event EventStream::HeldKey(const Places& places) {
    Event e = Chance(60) ? PileKey(places) : FrameKey(places);
    e.action = Action::HeldKey;
    return e;
}

// A press on a pile, a button, the caption's ok, an alert's OK or anywhere,
// to be moved and lifted by later events.
Event EventStream::Press(const Places& places) {
    Event e;
    switch (Below(5)) {
    case 0:
        e = TapPile(places);
        break;
    case 1:
        e = TapBarButton(places);
        break;
    case 2:
        e = TapShellOk(places);
        break;
    case 3:
        e = places.alertUp ? TapAt(places, Within(places.alertOk)) : TapAnywhere(places);
        break;
    default:
        e = TapAnywhere(places);
        break;
    }
    e.action = Action::Press;
    return e;
}

Event EventStream::Move(const Places& places) {
    Event e = Chance(50) && places.alertUp ? TapAt(places, Within(places.alertOk))
              : Chance(30)                 ? TapShellOk(places)
                                           : TapAnywhere(places);
    e.action = Action::Move;
    return e;
}

Event EventStream::Release(const Places& places) {
    Event e = Move(places);
    e.action = Action::Release;
    return e;
}

Event EventStream::Rotate(const Places&) {
    return Only(Action::Rotate);
}

Event EventStream::Wait(const Places&) {
    Event e;
    e.action = Action::Wait;
    e.ms = Between(1, 3000);
    return e;
}

Event EventStream::Close(const Places&) {
    return Only(Action::Close);
}

Event EventStream::Quit(const Places&) {
    return Only(Action::Quit);
}

// Scores about as high as the monkey's own games reach, so that either may beat the other.
Event EventStream::Rival(const Places&) {
    Event e = Only(Action::Rival);
    e.score = static_cast<int>(Below(RIVAL_SCORES));
    return e;
}

// The ways an alert is answered: its OK tapped, Enter or Escape.
Event EventStream::AnswerAlert(const Places& places) {
    if (Chance(40)) {
        Event e;
        e.action = Action::Key;
        e.vk = Chance(50) ? VK_RETURN : VK_ESCAPE;
        e.aim = "answers the alert";
        return e;
    }
    return TapAt(places, Within(places.alertOk));
}
