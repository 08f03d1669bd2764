// The program's start: runs the one application object as the handheld's
// class library does (InitInstance; its message loop only if that returned TRUE).
#pragma once

// Needs a current platform (Platform.h). Returns the program's exit code.
int AfxWinMain();
