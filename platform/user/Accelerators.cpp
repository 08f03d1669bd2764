// Keyboard accelerators: the keys held down as the backends report them
// (GetKeyState), accelerator tables from a module's resources, and turning a
// key press that matches an entry into the entry's command.
#include "platform/loader/Resources.h"
#include "platform/loader/WinBase.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

namespace {

bool IsDown(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// Each modifier must be down exactly when the entry asks for it.
bool ModifiersMatch(const ACCEL& a) {
    return IsDown(VK_CONTROL) == ((a.fVirt & FCONTROL) != 0) &&
           IsDown(VK_SHIFT) == ((a.fVirt & FSHIFT) != 0) &&
           IsDown(VK_MENU) == ((a.fVirt & FALT) != 0);
}

} // namespace

void PlatSetKeyDown(UINT vk, bool down) {
    if (vk < PlatWindows().keysDown.size())
        PlatWindows().keysDown[vk] = down;
}

SHORT GetKeyState(int vk) {
    const auto& keys = PlatWindows().keysDown;
    bool down = vk >= 0 && static_cast<size_t>(vk) < keys.size() && keys[static_cast<size_t>(vk)];
    return down ? static_cast<SHORT>(0x8000) : 0;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
    const ResourceEntry* res = PlatFindResource(instance, RT_ACCELERATOR, name);
    std::vector<ACCEL> table;
    if (!res || !ParseAcceleratorTable(res->data, res->size, table))
        return nullptr;
    return PlatWindows().accelerators.Add(std::move(table));
}

int TranslateAcceleratorW(HWND hwnd, HACCEL accelerators, const MSG* msg) {
    const std::vector<ACCEL>* table = PlatWindows().accelerators.Find(accelerators);
    if (!table || !msg || msg->message != WM_KEYDOWN)
        return 0;
    // Only the window the user works in: not one under a modal window, nor one
    // hidden or disabled.
    if (!hwnd || hwnd != PlatActiveWindow())
        return 0;
    for (const ACCEL& a : *table) {
        // Character entries answer WM_CHAR, which this platform does not make.
        if (!(a.fVirt & FVIRTKEY) || a.key != msg->wParam || !ModifiersMatch(a))
            continue;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
