// The game's texts in the user's language, from the program's resources.
#pragma once

// Hands the engine the catalog of the game's texts (IDR_GAMETEXTS) in the
// language the resources are found in; English has an empty one.
void LoadGameTexts();
