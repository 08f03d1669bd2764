// LoadStringW: the strings of a module's string tables. The tables hold UTF-16
// while our wide characters are wider, so no string can be handed out where it
// lies in the resource; each block is converted once and kept with its module.
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/ResourceFormats.h"
#include "platform/loader/WinBase.h"

#include <algorithm>

namespace {

// The string with this id, or nullptr when there is none; Win32 does not tell
// an empty string from a missing one.
const std::wstring* FindString(HINSTANCE instance, UINT id) {
    if (id > 0xFFFF)
        return nullptr;
    Module* module = PlatModule(instance);
    if (!module)
        return nullptr;
    auto block = static_cast<WORD>(id / 16 + 1);
    auto cached = module->strings.find(block);
    if (cached == module->strings.end()) {
        const ResourceEntry* entry = PlatFindResource(instance, RT_STRING, MAKEINTRESOURCE(block));
        std::array<std::wstring, 16> strings;
        if (!entry || !ParseStringBlock(entry->data, entry->size, strings))
            return nullptr;
        cached = module->strings.emplace(block, std::move(strings)).first;
    }
    const std::wstring& text = cached->second[id % 16];
    return text.empty() ? nullptr : &text;
}

} // namespace

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
    if (!buffer || size < 0)
        return 0;
    const std::wstring* text = FindString(instance, id);
    if (size == 0) {
        // As on Win32: the buffer receives a read-only pointer to the string.
        *reinterpret_cast<LPCWSTR*>(buffer) = text ? text->c_str() : nullptr;
        return text ? static_cast<int>(text->size()) : 0;
    }
    size_t count = text ? std::min(text->size(), static_cast<size_t>(size - 1)) : 0;
    if (text)
        std::copy_n(text->data(), count, buffer);
    buffer[count] = L'\0';
    return static_cast<int>(count);
}
