// The system's texts, read from its own module as any program's strings are.
#include "platform/loader/SystemStrings.h"

#include "platform/loader/ModuleInternal.h"
#include "platform/loader/WinBase.h"

std::wstring PlatSystemString(UINT id) {
    LPCWSTR text = nullptr;
    const int length = LoadStringW(PlatModules().system, id, reinterpret_cast<LPWSTR>(&text), 0);
    return text ? std::wstring(text, length) : std::wstring();
}
