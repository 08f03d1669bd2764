// What the resource fuzzers do with whatever a reader accepted: touch every
// byte of every resource (so a wrong bound shows under AddressSanitizer),
// and hand each one to the parser of its type: bitmaps, icons, dialogs,
// menus, string tables, accelerator tables, the menu bar, toolbars, icon
// groups and versions.
#pragma once

#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceFormats.h"

#include <SDL.h>

#include <array>
#include <vector>

inline void FuzzParseResource(WORD type, const BYTE* data, size_t size) {
    switch (type) {
    case 2:
        SDL_FreeSurface(PlatDecodeDib(data, size));
        break;
    case 3:
        SDL_FreeSurface(PlatDecodeIconImage(data, size));
        break;
    case 4: {
        std::vector<MenuItem> menu;
        ParseMenu(data, size, menu);
        break;
    }
    case 5: {
        DialogTemplate dialog;
        ParseDialogTemplate(data, size, dialog);
        break;
    }
    case 6: {
        std::array<std::wstring, 16> strings;
        ParseStringBlock(data, size, strings);
        break;
    }
    case 9: {
        std::vector<ACCEL> table;
        ParseAcceleratorTable(data, size, table);
        break;
    }
    case 10: {
        MenuBarResource bar;
        ParseMenuBar(data, size, bar);
        break;
    }
    case 14: {
        std::vector<IconGroupEntry> group;
        ParseIconGroup(data, size, group);
        break;
    }
    case 16: {
        VersionInfo version;
        ParseVersionInfo(data, size, version);
        break;
    }
    case 241: {
        ToolbarResource toolbar;
        ParseToolbar(data, size, toolbar);
        break;
    }
    default:
        break;
    }
}

inline void FuzzUseResources(const std::vector<ResourceEntry>& entries) {
    volatile BYTE sum = 0;
    for (const ResourceEntry& e : entries) {
        for (DWORD i = 0; i < e.size; ++i)
            sum = static_cast<BYTE>(sum + e.data[i]);
        if (e.type.IsOrdinal())
            FuzzParseResource(e.type.ordinal, e.data, e.size);
    }
}
