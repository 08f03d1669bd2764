// The high score that survives between runs.
//
// Nothing stored, or anything unreadable, reads as 0; a write that cannot be
// made is dropped without a word.
#pragma once

int ReadHighScore();
void WriteHighScore(int score);
