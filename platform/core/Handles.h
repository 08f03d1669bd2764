// The one way the platform makes handles, for every kind of object it hands
// out (windows, GDI objects and device contexts, modules, icons, accelerator
// tables): a table of slots whose handles carry, in 32 bits, the kind, the
// platform instance, the slot's generation and its index. A handle of an object that is gone, of
// another kind or of an earlier instance finds nothing; a run that makes the
// same objects in the same order gets the same handle values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

// What a handle names; part of its value, so a handle of one kind passed for
// another finds nothing. Never 0, so a handle never looks like NULL or like a
// small resource id (below 0x10000).
enum class PlatHandleKind : std::uint32_t {
    Window = 1,
    GdiObject,
    DeviceContext,
    Module,
    Icon,
    Accelerators
};

// A handle's bits, from the top: one always clear (a handle stays positive
// where pointers are 32 bits, and is never -1), the kind, the instance, the
// slot's generation, the slot's index.
inline constexpr unsigned PLAT_HANDLE_INDEX_BITS = 12;
inline constexpr unsigned PLAT_HANDLE_GENERATION_BITS = 10;
inline constexpr unsigned PLAT_HANDLE_INSTANCE_BITS = 6;
inline constexpr unsigned PLAT_HANDLE_KIND_BITS = 3;

struct PlatHandleParts {
    PlatHandleKind kind{};
    std::uint32_t instance = 0;   // the platform instance's serial, modulo 2^INSTANCE_BITS
    std::uint32_t generation = 0; // how often the slot was freed, modulo 2^GENERATION_BITS
    std::uint32_t index = 0;
};

namespace PlatHandleLayout {
inline constexpr unsigned GENERATION_SHIFT = PLAT_HANDLE_INDEX_BITS;
inline constexpr unsigned INSTANCE_SHIFT = GENERATION_SHIFT + PLAT_HANDLE_GENERATION_BITS;
inline constexpr unsigned KIND_SHIFT = INSTANCE_SHIFT + PLAT_HANDLE_INSTANCE_BITS;
static_assert(KIND_SHIFT + PLAT_HANDLE_KIND_BITS == 31, "a handle fits 31 bits");

constexpr std::uint32_t Mask(unsigned bits) {
    return (std::uint32_t(1) << bits) - 1;
}
} // namespace PlatHandleLayout

constexpr std::uint32_t PlatEncodeHandle(const PlatHandleParts& p) {
    using namespace PlatHandleLayout;
    return (static_cast<std::uint32_t>(p.kind) & Mask(PLAT_HANDLE_KIND_BITS)) << KIND_SHIFT |
           (p.instance & Mask(PLAT_HANDLE_INSTANCE_BITS)) << INSTANCE_SHIFT |
           (p.generation & Mask(PLAT_HANDLE_GENERATION_BITS)) << GENERATION_SHIFT |
           (p.index & Mask(PLAT_HANDLE_INDEX_BITS));
}

constexpr PlatHandleParts PlatDecodeHandle(std::uint32_t value) {
    using namespace PlatHandleLayout;
    return PlatHandleParts{
        static_cast<PlatHandleKind>((value >> KIND_SHIFT) & Mask(PLAT_HANDLE_KIND_BITS)),
        (value >> INSTANCE_SHIFT) & Mask(PLAT_HANDLE_INSTANCE_BITS),
        (value >> GENERATION_SHIFT) & Mask(PLAT_HANDLE_GENERATION_BITS),
        value & Mask(PLAT_HANDLE_INDEX_BITS)};
}

// A handle's value; 0 for a pointer no handle can be.
inline std::uint32_t PlatHandleValue(const void* handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if constexpr (sizeof(std::uintptr_t) > sizeof(std::uint32_t))
        if (value > UINT32_MAX)
            return 0;
    return static_cast<std::uint32_t>(value);
}

// The records of one kind, by handle; H is the handle's type (HWND, HDC...).
// Records stay where they are until removed, so a pointer to one stays good
// while others are added. A freed slot waits in line until REUSE_AFTER others
// are free too, so a slot's generation, and with it its handle, comes round
// again only after REUSE_AFTER << GENERATION_BITS removals.
template <class T, class H> class PlatHandleTable {
public:
    static constexpr std::uint32_t MAX_SLOTS = std::uint32_t(1) << PLAT_HANDLE_INDEX_BITS;
    static constexpr std::uint32_t REUSE_AFTER = 256;

    PlatHandleTable(PlatHandleKind kind, std::uint32_t instance)
        : m_kind(kind), m_instance(instance) {}
    PlatHandleTable(const PlatHandleTable&) = delete;
    PlatHandleTable& operator=(const PlatHandleTable&) = delete;

    // The new record's handle; null when MAX_SLOTS records are alive. May
    // throw std::bad_alloc, before it changes anything.
    H Add(T record) {
        bool grow = m_freeCount <= REUSE_AFTER && m_slots.size() < MAX_SLOTS;
        if (!grow && m_freeCount == 0)
            return nullptr;
        if (grow)
            m_slots.emplace_back();
        auto index = grow ? static_cast<std::uint32_t>(m_slots.size() - 1) : m_freeHead;
        Slot& slot = m_slots[index];
        try {
            slot.record.emplace(std::move(record));
        } catch (...) {
            if (grow)
                m_slots.pop_back();
            throw;
        }
        if (!grow)
            TakeFree();
        slot.handle = PlatEncodeHandle(PlatHandleParts{m_kind, m_instance, slot.generation, index});
        ++m_count;
        return ToHandle(slot.handle);
    }

    T* Find(H handle) {
        std::uint32_t value = PlatHandleValue(handle);
        std::uint32_t index = value & PlatHandleLayout::Mask(PLAT_HANDLE_INDEX_BITS);
        // A free slot's handle is 0, which no handle is.
        if (value == 0 || index >= m_slots.size() || m_slots[index].handle != value)
            return nullptr;
        return &*m_slots[index].record;
    }
    const T* Find(H handle) const { return const_cast<PlatHandleTable*>(this)->Find(handle); }

    // Destroys the record; false when the handle finds none.
    bool Remove(H handle) {
        if (!Find(handle))
            return false;
        std::uint32_t index =
            PlatHandleValue(handle) & PlatHandleLayout::Mask(PLAT_HANDLE_INDEX_BITS);
        Slot& slot = m_slots[index];
        // Unfindable first, so that the record's destructor sees it gone.
        slot.handle = 0;
        slot.generation =
            (slot.generation + 1) & PlatHandleLayout::Mask(PLAT_HANDLE_GENERATION_BITS);
        slot.record.reset();
        PutFree(index);
        --m_count;
        return true;
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    // The live records in slot order, as (handle, record) pairs.
    template <class Record, class Slots> class Iterator {
    public:
        struct Entry {
            H handle;
            Record& record;
        };
        Iterator(Slots& slots, std::size_t at) : m_slots(slots), m_at(at) { Skip(); }
        Entry operator*() const {
            return Entry{ToHandle(m_slots[m_at].handle), *m_slots[m_at].record};
        }
        Iterator& operator++() {
            ++m_at;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        void Skip() {
            while (m_at < m_slots.size() && m_slots[m_at].handle == 0)
                ++m_at;
        }
        Slots& m_slots;
        std::size_t m_at;
    };

private:
    struct Slot {
        std::uint32_t handle = 0; // while the slot holds a record
        std::uint32_t generation = 0;
        std::uint32_t nextFree = NONE;
        std::optional<T> record;
    };
    static constexpr std::uint32_t NONE = UINT32_MAX;

public:
    using iterator = Iterator<T, std::deque<Slot>>;
    using const_iterator = Iterator<const T, const std::deque<Slot>>;
    iterator begin() { return iterator(m_slots, 0); }
    iterator end() { return iterator(m_slots, m_slots.size()); }
    const_iterator begin() const { return const_iterator(m_slots, 0); }
    const_iterator end() const { return const_iterator(m_slots, m_slots.size()); }

private:
    static H ToHandle(std::uint32_t value) {
        return reinterpret_cast<H>(static_cast<std::uintptr_t>(value));
    }

    // Free slots wait in line, first freed first reused, linked through the
    // slots themselves so that removing never allocates.
    void PutFree(std::uint32_t index) {
        m_slots[index].nextFree = NONE;
        if (m_freeTail == NONE)
            m_freeHead = index;
        else
            m_slots[m_freeTail].nextFree = index;
        m_freeTail = index;
        ++m_freeCount;
    }

    void TakeFree() {
        m_freeHead = m_slots[m_freeHead].nextFree;
        if (m_freeHead == NONE)
            m_freeTail = NONE;
        --m_freeCount;
    }

    PlatHandleKind m_kind;
    std::uint32_t m_instance;
    std::deque<Slot> m_slots; // a deque keeps records in place as it grows
    std::uint32_t m_freeHead = NONE;
    std::uint32_t m_freeTail = NONE;
    std::uint32_t m_freeCount = 0;
    std::size_t m_count = 0;
};
