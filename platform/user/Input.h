// What backends feed into the platform: the user's taps, keys and device
// actions, in device screen pixels. The platform turns them into messages.
#pragma once

#include "platform/core/Types.h"

enum class PointerAction { Down, Move, Up };

void PlatInputPointer(PointerAction action, int x, int y);
void PlatInputKey(UINT vk, bool down);
// The desktop window lost the keyboard while keys were held: their releases,
// told next, happened elsewhere, so an Alt among them asks for no menu bar.
void PlatInputKeyboardLost();
// Turns the device a quarter; the top-level windows get WM_SIZE.
void PlatInputRotate();
// The desktop window's close button: acts as the caption's "ok".
void PlatInputClose();
// The host hides the program and may end it without a word (a browser's tab
// in the background, a page left): the top-level windows are sent
// WM_ACTIVATEAPP with wParam FALSE, as a program on the handheld learns that
// it went to the background, and have handled it when this returns. Nothing
// it does may wait for input.
void PlatInputHidden();
// The session or a signal asks the program to end: every loop ends, modal ones
// too, so the program returns from its start as when its window closes.
void PlatInputQuit();
