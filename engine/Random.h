// The game's one stream of random numbers.
//
// The deck and the bomb-card chance take turns on the C library's generator,
// which the deck seeds once per run. Tests replace the source to script the
// exact card or bomb card that the next deal brings.
#pragma once

using RandomSource = int (*)();

// The next number of the stream: rand() unless a source has been installed.
int GameRandom();

// Installs a source in place of rand(); nullptr puts rand() back.
// Returns the source that was installed before.
RandomSource SetRandomSource(RandomSource source);
