// Running the message queue from inside the platform: the modal loops of
// dialogs, menus and message boxes.
#pragma once

// Runs messages until `done` turns true. A WM_QUIT ends the loop early and
// is posted again for the loop outside. Returns false on WM_QUIT.
bool PlatRunModalLoop(const bool& done);
