// What the platform's own windows say to a screen reader (PlatAnnounce in
// WinUser.h says it): message boxes, and dialogs as they open and as the
// focus moves among their controls.
#pragma once

#include "platform/core/Types.h"

#include <string>

// Adds each line of a text to `out` as a sentence, so that a screen reader
// pauses between them: a line without its own full stop is given one.
void PlatAddSentences(std::wstring& out, const std::wstring& text);

// A dialog that has just opened: its caption, then its labels row by row
// (controls one after another on a row make one sentence), then the control
// with the focus.
void PlatAnnounceDialog(HWND dialog);
// The control that has just taken a dialog's focus, by its text.
void PlatAnnounceFocus(HWND control);
