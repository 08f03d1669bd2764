// The message queue as the platform's own code sees it: running it from
// inside (the modal loops of dialogs, menus and message boxes), and how the
// message being handled came.
#pragma once

// Runs messages until `done` turns true. A WM_QUIT ends the loop early and
// is posted again for the loop outside. Returns false on WM_QUIT.
bool PlatRunModalLoop(const bool& done);

// True while a procedure handles a message that SendMessageW delivered; false
// while it handles one DispatchMessageW took from the queue (posted, or the
// queue's WM_PAINT and WM_TIMER), and outside any procedure. Win32's
// InSendMessage answers this only for a message sent from another thread,
// and is always false on one thread; this answers it for the one thread here,
// so that a test can tell a sent message from a posted one.
bool PlatInSendMessage();
