// The high score that survives between runs.
//
// Nothing stored, or anything unreadable, reads as 0. A write that cannot be
// made is dropped, with one line on standard error saying where and why; the
// game itself goes on as if it had been saved: the score is read back for
// the rest of the run, so that what "New High Score!" announced is what Show
// High Score shows.
#pragma once

#include <string>
#include <string_view>

// The stored score, or a higher one this run could not store there.
int ReadHighScore();
// Stores the score where it is above the stored one, compared at the moment
// of saving: a better score another game stored meanwhile stays.
void WriteHighScore(int score);

// The score in a high-score file's text: 0 unless it is one decimal number and a newline.
int ParseHighScore(std::string_view text);
// The text a save writes for a score of 0 or more.
std::string FormatHighScore(int score);
