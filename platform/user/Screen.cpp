// The screen's metrics, answered from the emulated device.
#include "platform/core/Platform.h"
#include "platform/user/WinUser.h"

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return Plat().device.Width();
    case SM_CYSCREEN:
        return Plat().device.Height();
    default:
        return 0;
    }
}
