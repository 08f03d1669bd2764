// Running the message queue from inside the platform: modal loops, and tests
// that let everything settle before they look.
#pragma once

// Dispatches every message that is ready, paints and due timers included,
// without waiting for input; then presents what changed.
void PlatRunUntilIdle();

// Runs messages until `done` turns true. A WM_QUIT ends the loop early and
// is posted again for the loop outside. Returns false on WM_QUIT.
bool PlatRunModalLoop(const bool& done);
