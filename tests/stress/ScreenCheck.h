// Whether the screen shows what a fresh paint of the same state shows: the
// presented frame is copied, every window is invalidated with erasing (the
// shell's bars too), and once the program has repainted and presented again
// the two frames must agree pixel for pixel. Nothing is restored: a repaint
// must not change what is shown, so the run goes on from the repainted screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScreenCheck {
public:
    // Copies the frame and asks for the repaint, which the message loop makes.
    void Start();
    bool Pending() const { return m_pending; }
    // After the repaint: "" or where the frames differ.
    std::string Finish();

private:
    bool m_pending = false;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_before;
};
