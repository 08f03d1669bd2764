// The desktop's scalable icons drawn from the program's icon art: each art
// pixel a square of the SVG's grid, so that a renderer gives the art's own
// pixels at its size and at every whole multiple of it, and a smoothed
// version of the same picture at any other size.
#pragma once

#include "tools/ArtFile.h"

#include <string>

// The full-colour icon (hicolor/scalable/apps): the largest square picture,
// one path a colour. The picture's whole silhouette is laid first, in the
// colour of most of its edge, so that where two colours meet at a fractional
// size the desktop never shows through the seam, and the outline comes out
// as it would alone.
std::string ScalableIconSvg(const ArtFile& art);

// The symbolic icon (hicolor/symbolic/apps, -symbolic.svg): the smallest
// square picture in one colour, which the desktop recolours to suit its
// theme. Its ink is every pixel no lighter than grey, the standard palette's
// middle; light and clear pixels are left clear.
std::string SymbolicIconSvg(const ArtFile& art);
