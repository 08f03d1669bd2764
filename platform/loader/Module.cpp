// Modules: the program's own (its compiled resources, linked into the
// executable) and resource-only libraries read from PE files by bare name;
// the registry of their handles, and finding, loading and sizing resources.
#include "platform/core/Languages.h"
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/loader/ModuleInternal.h"
#include "platform/loader/Paths.h"
#include "platform/loader/WinBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <new>

// The program's compiled resources (zelvane_embed_res). Weak, so that a
// program built without them still links; its module then has no resources.
extern "C" const unsigned char g_platProgramRes[] __attribute__((weak));
extern "C" const unsigned char g_platProgramResEnd[] __attribute__((weak));

// The system's compiled resources (SystemStrings.rc), linked in with the loader.
extern "C" const unsigned char g_platSystemRes[];
extern "C" const unsigned char g_platSystemResEnd[];

namespace {
bool ReadLinkedResources(const unsigned char* first, const unsigned char* last,
                         std::vector<ResourceEntry>& out) {
    out.clear();
    if (!first || !last)
        return true;
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(first);
    std::uintptr_t end = reinterpret_cast<std::uintptr_t>(last);
    return end >= begin && PlatReadResFile(first, end - begin, out);
}
} // namespace

bool PlatReadProgramResources(std::vector<ResourceEntry>& out) {
    return ReadLinkedResources(g_platProgramRes, g_platProgramResEnd, out);
}

bool PlatReadSystemResources(std::vector<ResourceEntry>& out) {
    return ReadLinkedResources(g_platSystemRes, g_platSystemResEnd, out);
}

namespace {
// No card library comes near this; a larger file is refused before it is read.
const size_t MAX_LIBRARY_SIZE = size_t(64) << 20;
const WORD LANGUAGE_NEUTRAL = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
const WORD LANGUAGE_ENGLISH_US = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

Module NewProgramModule() {
    Module module;
    if (!PlatReadProgramResources(module.resources))
        std::fputs("the program's linked-in resources are damaged and were left out\n", stderr);
    return module;
}

Module NewSystemModule() {
    Module module;
    if (!PlatReadSystemResources(module.resources))
        std::fputs("the system's linked-in resources are damaged and were left out\n", stderr);
    return module;
}

struct FileDescriptor {
    explicit FileDescriptor(int opened) : fd(opened) {}
    ~FileDescriptor() {
        if (fd >= 0)
            close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int fd;
};

// The whole of a regular file no larger than MAX_LIBRARY_SIZE.
bool ReadWholeFile(const std::string& path, std::vector<BYTE>& out) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (file.fd < 0 || fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::uintmax_t>(st.st_size) > MAX_LIBRARY_SIZE)
        return false;
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = read(file.fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The languages a resource is looked for in, in order, as the handheld's
// resource functions look: the one asked for, then each of the user's
// languages and that language without its region, then English (United
// States) and language-neutral; a resource in none of them is taken in the
// first language there is.
std::vector<WORD> SearchOrder(WORD language) {
    std::vector<WORD> order;
    auto add = [&order](WORD id) {
        if (id != LANGUAGE_NEUTRAL && std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    };
    add(language);
    for (const std::string& name : PlatLanguageSearchOrder(Plat().languages))
        add(PlatLanguageId(name));
    add(LANGUAGE_ENGLISH_US);
    order.push_back(LANGUAGE_NEUTRAL);
    return order;
}

const ResourceEntry* FindIn(const Module& module, LPCWSTR type, LPCWSTR name, WORD language) {
    ResId wantedType = ResId::From(type);
    ResId wantedName = ResId::From(name);
    const std::vector<WORD> order = SearchOrder(language);
    auto rank = [&order](WORD candidate) {
        return std::find(order.begin(), order.end(), candidate) - order.begin();
    };
    const ResourceEntry* best = nullptr;
    for (const ResourceEntry& entry : module.resources)
        if (entry.type == wantedType && entry.name == wantedName &&
            (!best || rank(entry.language) < rank(best->language)))
            best = &entry;
    return best;
}

// The entry behind a resource handle, if it is one of the module's.
const ResourceEntry* EntryOf(HMODULE module, HRSRC resource) {
    const Module* owner = resource ? PlatModule(module) : nullptr;
    if (!owner)
        return nullptr;
    for (const ResourceEntry& entry : owner->resources)
        if (reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(&entry)) == resource)
            return &entry;
    return nullptr;
}
} // namespace

ModuleState::ModuleState()
    : modules(PlatHandleKind::Module, Plat().Serial()),
      icons(PlatHandleKind::Icon, Plat().Serial()) {
    program = modules.Add(NewProgramModule());
    system = modules.Add(NewSystemModule());
}

ModuleState& PlatModules() {
    return Plat().PartState<ModuleState>();
}

// NULL stands for the program's own module, as in the resource functions.
Module* PlatModule(HMODULE module) {
    if (!PlatIsActive())
        return nullptr;
    ModuleState& state = PlatModules();
    return state.modules.Find(module ? module : state.program);
}

const ResourceEntry* PlatFindResource(HMODULE module, LPCWSTR type, LPCWSTR name) {
    const Module* owner = PlatModule(module);
    try {
        return owner ? FindIn(*owner, type, name, LANGUAGE_NEUTRAL) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    if (moduleName || !PlatIsActive())
        return nullptr;
    return PlatModules().program;
}

namespace {
// The library at `path`, already loaded or read now; nullptr when the file is damaged.
HMODULE LoadLibraryAt(LPCWSTR fileName, const std::string& path) {
    ModuleState& state = PlatModules();
    for (auto [handle, loaded] : state.modules) {
        if (loaded.path == path) {
            ++loaded.refs;
            return handle;
        }
    }
    Module module;
    module.fileName = fileName;
    module.path = path;
    // The resources point into the image's bytes, which stay put as the module moves.
    if (!ReadWholeFile(path, module.image) ||
        !PlatReadPeResources(module.image.data(), module.image.size(), module.resources))
        return nullptr;
    return state.modules.Add(std::move(module));
}

void ReportUnloadable(const std::string& name, const std::vector<std::string>& damaged) {
    std::string message = "cannot load " + name + "; searched " + PlatSearchedFolders();
    for (const std::string& path : damaged)
        message += "; damaged copy: " + path;
    PlatReportProblem(message);
}
} // namespace

// The first copy that loads is taken: a damaged one earlier in the search
// does not hide a good one later.
HMODULE LoadLibraryW(LPCWSTR fileName) {
    if (!fileName || !PlatIsActive())
        return nullptr;
    try {
        std::string name = PlatToUtf8(fileName, std::wcslen(fileName));
        if (!PlatIsBareFileName(name))
            return nullptr;
        std::vector<std::string> damaged;
        for (const std::string& path : PlatFindProgramFiles(name)) {
            if (HMODULE module = LoadLibraryAt(fileName, path))
                return module;
            damaged.push_back(path);
        }
        ReportUnloadable(name, damaged);
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL FreeLibrary(HMODULE module) {
    if (!module || !PlatIsActive())
        return FALSE;
    ModuleState& state = PlatModules();
    Module* found = state.modules.Find(module);
    if (!found)
        return FALSE;
    // The program's own module and the system's stay as long as the program.
    if (module != state.program && module != state.system && --found->refs == 0)
        state.modules.Remove(module);
    return TRUE;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    return FindResourceExW(module, type, name, LANGUAGE_NEUTRAL);
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    const Module* owner = PlatModule(module);
    try {
        const ResourceEntry* found = owner ? FindIn(*owner, type, name, language) : nullptr;
        return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(found));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    const ResourceEntry* entry = EntryOf(module, resource);
    return entry ? reinterpret_cast<HGLOBAL>(const_cast<BYTE*>(entry->data)) : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    const ResourceEntry* entry = EntryOf(module, resource);
    return entry ? entry->size : 0;
}
