// The program's version as its own version resource states it, read from the
// resources linked into the executable without a platform instance, so that
// the command line can answer --version with no display and no window.
#pragma once

#include <string>

// The fixed file version of the program's VS_VERSION_INFO as
// "major.minor.build", with ".revision" only when that is not 0; empty when
// the program has no readable version resource.
std::string PlatProgramVersion();
