// A launcher that starts the program with freedesktop's startup notification
// (StartupNotify=true in the entry) shows the start as busy until the
// program's window says it is up. On X11 the launch is named by
// DESKTOP_STARTUP_ID, and the program ends it with a "remove" message to the
// root window; on Wayland SDL itself hands XDG_ACTIVATION_TOKEN to the
// compositor when the window shows. SDL 2.26 does nothing for X11, so this
// does.
#pragma once

struct SDL_Window;

// Before the window is first shown: takes the launch's id out of the
// environment, so that no program started later (the help viewer) claims
// it, and on X11 names it on the window (_NET_STARTUP_ID), which lets the
// window manager give the window the focus the launch asked for.
void PlatTakeStartupId(SDL_Window* window);

// Once the window is shown: on X11, tells the launcher that the launch the
// window names is complete. Nothing where the window names none.
void PlatCompleteStartup(SDL_Window* window);
