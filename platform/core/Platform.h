// The one platform instance: the device, its backend, where the program's
// files are, and the state each part of the platform above core keeps, in a
// slot of its own. The system functions work on the instance that is current;
// the program's entry point or a test makes it.
#pragma once

#include "platform/core/Device.h"
#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IBackend;

// The parts that keep state in the instance, from the bottom up. The instance
// is taken down from the top, so a part going may still use those below it.
enum class PlatformPart { Gdi, Loader, User, Afx, Count };

// What a part keeps in the instance; each part derives its own state, which
// names its slot as `static const PlatformPart PART`.
class PlatformPartState {
public:
    virtual ~PlatformPartState() = default;
    // Once the state is in its slot, so it may call its own part's functions.
    virtual void Start() {}
    // Before any part's state is destroyed, from the top part down.
    virtual void Shutdown() {}
};

// Starts a program with the given argument vector, without a shell; true when it started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

class PlatformContext {
public:
    PlatformContext(const DeviceOptions& options, IBackend& backend);
    ~PlatformContext();
    PlatformContext(const PlatformContext&) = delete;
    PlatformContext& operator=(const PlatformContext&) = delete;

    Device device;
    IBackend& backend;

    // Which instance of the run this is, counting from 1: handles carry it,
    // so that one kept from an earlier instance finds nothing in this one.
    std::uint32_t Serial() const { return m_serial; }

    // The user's languages, most wanted first (DeviceOptions::languages).
    std::vector<std::string> languages;
    // Where the program's own files are looked up, in order (PlatFileFolders).
    std::vector<std::string> fileFolders;
    // Starts the desktop's URL opener; replaced in tests.
    ProcessLauncher launcher;

    // Screen pixels changed since the last presentation.
    void MarkDirty(const RECT& rc);
    // Shows what changed, if anything.
    void Present();

    // The part's state, made when the part is first used. May throw std::bad_alloc.
    template <class State> State& PartState() {
        std::unique_ptr<PlatformPartState>& slot = m_parts[static_cast<size_t>(State::PART)];
        if (!slot) {
            slot = std::make_unique<State>();
            slot->Start();
        }
        return static_cast<State&>(*slot);
    }

private:
    std::uint32_t m_serial = 0;
    std::array<std::unique_ptr<PlatformPartState>, static_cast<size_t>(PlatformPart::Count)>
        m_parts;
    RECT m_dirty{0, 0, 0, 0};
};

// The current instance; exactly one exists while the program or a test runs.
PlatformContext& Plat();
bool PlatIsActive();
