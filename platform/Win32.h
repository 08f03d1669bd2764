// The handheld system library as the game and the class library include it:
// its types and names, and the functions of each of its parts.
#pragma once

#include "platform/core/Types.h"
#include "platform/gdi/WinGdi.h"
#include "platform/loader/WinBase.h"
#include "platform/user/WinUser.h"
