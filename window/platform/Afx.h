// The class library as the game's window code includes it.
#pragma once

#include "window/platform/AfxGdi.h"
#include "window/platform/AfxString.h"
#include "window/platform/AfxTypes.h"
#include "window/platform/AfxWin.h"
#include "window/platform/Win32.h"
