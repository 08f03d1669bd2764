// Keyboard accelerators: the keys held down as the backends report them
// (GetKeyState), accelerator tables from a module's resources, turning a key
// press that matches an entry into the entry's command, and naming an entry's
// keys as the menus show them beside their items.
#include "platform/loader/Resources.h"
#include "platform/loader/SystemStringIds.h"
#include "platform/loader/SystemStrings.h"
#include "platform/loader/WinBase.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

namespace {

const UINT FUNCTION_KEYS = 24; // VK_F1 to VK_F24

bool IsDown(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// Each modifier must be down exactly when the entry asks for it.
bool ModifiersMatch(const ACCEL& a) {
    return IsDown(VK_CONTROL) == ((a.fVirt & FCONTROL) != 0) &&
           IsDown(VK_SHIFT) == ((a.fVirt & FSHIFT) != 0) &&
           IsDown(VK_MENU) == ((a.fVirt & FALT) != 0);
}

// A virtual key's name: letters and digits are their own characters.
std::wstring KeyName(WORD vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return std::wstring(1, static_cast<wchar_t>(vk));
    if (vk >= VK_F1 && vk < VK_F1 + FUNCTION_KEYS)
        return L"F" + std::to_wstring(vk - VK_F1 + 1);
    return std::wstring();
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
    if (!table || !msg)
        return 0;
    // The window's menus name the keys of the table it works with.
    if (Window* w = PlatWindow(hwnd))
        w->accelerators = accelerators;
    if (msg->message != WM_KEYDOWN)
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

std::wstring PlatWindowAcceleratorName(HWND hwnd, UINT command) {
    Window* w = PlatWindow(hwnd);
    const std::vector<ACCEL>* table =
        w ? PlatWindows().accelerators.Find(w->accelerators) : nullptr;
    if (!table)
        return std::wstring();
    for (const ACCEL& a : *table) {
        if (a.cmd != command)
            continue;
        std::wstring name = PlatAcceleratorName(a);
        if (!name.empty())
            return name;
    }
    return std::wstring();
}

std::wstring PlatAcceleratorName(const ACCEL& accel) {
    std::wstring key = accel.fVirt & FVIRTKEY ? KeyName(accel.key) : std::wstring();
    if (key.empty())
        return key;
    const std::pair<BYTE, UINT> modifiers[] = {{FCONTROL, IDS_SYSTEM_KEY_CTRL},
                                               {FSHIFT, IDS_SYSTEM_KEY_SHIFT},
                                               {FALT, IDS_SYSTEM_KEY_ALT}};
    std::wstring name;
    for (const auto& [flag, text] : modifiers)
        if (accel.fVirt & flag)
            name += PlatSystemString(text) + L"+";
    return name + key;
}
