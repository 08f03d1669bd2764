// In a browser build the user's folders live in the browser's own storage
// (IndexedDB, through emscripten's file system): loaded once before the
// program reads any of its files, and written back whenever a file was
// replaced, so a high score or a setting survives a reload of the page.
#pragma once

// Mounts the browser's storage over the user's home folder and loads what
// earlier visits kept there; the program sleeps until it is loaded. A
// storage that cannot be read (a private window may refuse it) leaves an
// empty home and one line on standard error.
void OpenBrowserStorage();

// Writes the user's folders back to the browser's storage. It finishes
// after the call returns; writes asked meanwhile follow it. A failure is
// one line on standard error.
void PersistBrowserStorage();
