// The monkey's stream of what a person does, from one seed: mostly plays
// (taps on the piles, their keys), with taps anywhere, the bar's buttons and
// the open menu's items, drags, keys and accelerators, turns of the device,
// pauses, and now and then a way out. An alert that is up is often answered
// at once, but not always: other events hit it meanwhile. The same seed and
// the same screen give the same events with any standard library: the
// numbers are std::mt19937's, and every range is made from them here.
#pragma once

#include "platform/core/Device.h"
#include "tests/stress/Event.h"
#include "tests/stress/Places.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

class EventStream {
public:
    explicit EventStream(std::uint32_t seed) : m_numbers(seed) {}

    // The next event for the screen as it stands; `pointerDown` when the
    // stylus was pressed and not yet lifted.
    Event Next(const Places& places, bool pointerDown);

    // The density (96 or 192 DPI) and orientation of the device for the next start.
    DeviceOptions NextDevice();

    // What a table of events is made of: a weight and how to make the event.
    using Maker = Event (EventStream::*)(const Places&);
    struct Weighted {
        int weight;
        Maker make;
    };

private:
    // 0 to n - 1, for n > 0.
    std::uint32_t Below(std::size_t n) {
        return static_cast<std::uint32_t>(m_numbers() % static_cast<std::uint32_t>(n));
    }
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
    POINT Within(const RECT& rc);
    // One of rects, which holds at least one.
    const RECT& AnyOf(const std::vector<RECT>& rects);
    Event Pick(const Weighted* table, size_t count, const Places& places);

    Event TapAt(const Places& places, POINT p);
    Event TapPile(const Places& places);
    Event TapAnywhere(const Places& places);
    Event TapBarButton(const Places& places);
    Event TapMenuItem(const Places& places);
    Event TapShellOk(const Places& places);
    Event PileKey(const Places& places);
    Event FrameKey(const Places& places);
    Event NewGameKey(const Places& places);
    Event ExitKey(const Places& places);
    Event OtherKey(const Places& places);
    Event HeldKey(const Places& places);
    Event Press(const Places& places);
    Event Move(const Places& places);
    Event Release(const Places& places);
    Event Rotate(const Places& places);
    Event Wait(const Places& places);
    Event Close(const Places& places);
    Event Quit(const Places& places);
    Event Rival(const Places& places);
    Event AnswerAlert(const Places& places);

    std::mt19937 m_numbers;

    static const Weighted PLAY[];
    static const Weighted WITH_POINTER_DOWN[];
    static const Weighted UNDER_ALERT[];
};
