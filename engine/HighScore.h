// The high score that survives between runs.
//
// Nothing stored, or anything unreadable, reads as 0. A write that cannot be
// made is dropped, with one line on standard error saying where and why; the
// game itself goes on as if it had been saved.
#pragma once

int ReadHighScore();
void WriteHighScore(int score);
