// The SDK's resolution-aware helper: a dialog laid out again from a second
// template when the device turns, so that one dialog has a place for each
// control in portrait and in landscape.
#include "platform/loader/ResourceFormats.h"
#include "platform/loader/Resources.h"
#include "platform/loader/WinBase.h"
#include "platform/user/Controls.h"
#include "platform/user/WinUser.h"

#include <vector>

namespace DRA {

BOOL RelayoutDialog(HINSTANCE instance, HWND dialog, LPCWSTR name) {
    const ResourceEntry* res = PlatFindResource(instance, RT_DIALOG, name);
    DialogTemplate dt;
    if (!IsWindow(dialog) || !res || !ParseDialogTemplate(res->data, res->size, dt))
        return FALSE;
    std::vector<HWND> controls;
    for (const DialogItem& item : dt.items) {
        HWND ctl = GetDlgItem(dialog, static_cast<int>(item.id));
        if (!ctl)
            return FALSE;
        controls.push_back(ctl);
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogItem& item = dt.items[i];
        MoveWindow(controls[i], PlatDialogUnitsToX(item.x), PlatDialogUnitsToY(item.y),
                   PlatDialogUnitsToX(item.cx), PlatDialogUnitsToY(item.cy), FALSE);
    }
    InvalidateRect(dialog, nullptr, TRUE);
    return TRUE;
}

} // namespace DRA
