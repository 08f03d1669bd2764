// The handle table every kind of platform handle comes from: what a handle's
// value can be, what a handle finds once its record is gone, in another
// kind's table or in another instance's, and which values a run makes.
#include "platform/core/Handles.h"
#include "platform/core/Types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Table = PlatHandleTable<std::string, HWND>;

std::uint32_t ValueOf(HWND handle) {
    return PlatHandleValue(handle);
}

// Adds and removes one record at a time, as a paint that makes and deletes a brush does.
HWND Churn(Table& table, int times) {
    HWND last = nullptr;
    for (int i = 0; i < times; ++i) {
        last = table.Add("churn");
        table.Remove(last);
    }
    return last;
}

TEST(HandleValueTest, NeverNullAResourceIdOrMinusOneAndAlwaysPositiveIn32Bits) {
    const std::uint32_t top = PlatHandleLayout::Mask(32 - PLAT_HANDLE_KIND_BITS - 1);
    for (PlatHandleKind kind :
         {PlatHandleKind::Window, PlatHandleKind::GdiObject, PlatHandleKind::DeviceContext,
          PlatHandleKind::Module, PlatHandleKind::Icon, PlatHandleKind::Accelerators}) {
        for (std::uint32_t parts : {std::uint32_t(0), top}) {
            PlatHandleParts p{kind, parts, parts, parts};
            std::uint32_t value = PlatEncodeHandle(p);
            SCOPED_TRACE(value);
            EXPECT_GE(value, 0x10000u) << "reads as a MAKEINTRESOURCE id";
            EXPECT_LT(value, 0x80000000u) << "negative where pointers are 32 bits";
            PlatHandleParts back = PlatDecodeHandle(value);
            EXPECT_EQ(back.kind, kind);
            EXPECT_EQ(back.instance,
                      p.instance & PlatHandleLayout::Mask(PLAT_HANDLE_INSTANCE_BITS));
            EXPECT_EQ(back.generation,
                      p.generation & PlatHandleLayout::Mask(PLAT_HANDLE_GENERATION_BITS));
            EXPECT_EQ(back.index, p.index & PlatHandleLayout::Mask(PLAT_HANDLE_INDEX_BITS));
        }
    }
}

TEST(HandleValueTest, PointersNoHandleCanBeReadAsZero) {
    EXPECT_EQ(PlatHandleValue(nullptr), 0u);
    if constexpr (sizeof(void*) > 4) {
        auto* beyond = reinterpret_cast<void*>(std::uintptr_t(1) << 32 | 0x10000000);
        EXPECT_EQ(PlatHandleValue(beyond), 0u);
    }
}

TEST(HandleTableTest, FindsWhatItHoldsAndNothingOnceRemoved) {
    Table table(PlatHandleKind::Window, 1);
    HWND a = table.Add("a");
    HWND b = table.Add("b");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(*table.Find(a), "a");
    EXPECT_EQ(table.size(), 2u);

    EXPECT_TRUE(table.Remove(a));
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_FALSE(table.Remove(a)) << "removed twice";
    EXPECT_EQ(*table.Find(b), "b");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.Find(nullptr), nullptr);
}

TEST(HandleTableTest, AReusedSlotGetsANewGenerationAndTheOldHandleFindsNothing) {
    Table table(PlatHandleKind::Window, 1);
    HWND first = table.Add("first");
    table.Remove(first);
    // The slot waits until REUSE_AFTER others are free too; then it is the first reused.
    std::vector<HWND> others;
    for (std::uint32_t i = 0; i < Table::REUSE_AFTER; ++i)
        others.push_back(table.Add("other"));
    for (HWND other : others)
        table.Remove(other);
    HWND reused = table.Add("reused");

    PlatHandleParts was = PlatDecodeHandle(ValueOf(first));
    PlatHandleParts now = PlatDecodeHandle(ValueOf(reused));
    EXPECT_EQ(now.index, was.index);
    EXPECT_EQ(now.generation, was.generation + 1);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(*table.Find(reused), "reused");
}

TEST(HandleTableTest, AHandleComesRoundAgainOnlyAfterManyRemovals) {
    Table table(PlatHandleKind::Window, 1);
    HWND first = table.Add("first");
    table.Remove(first);
    const int lap = int(Table::REUSE_AFTER) << PLAT_HANDLE_GENERATION_BITS;
    int removals = 1;
    for (HWND h = nullptr; h != first && removals <= 2 * lap; ++removals)
        h = Churn(table, 1);
    EXPECT_GE(removals, lap);
    EXPECT_LE(removals, 2 * lap) << "the generation wraps round, as Win32's do";
}

TEST(HandleTableTest, KindAndInstanceAreOnlyPartsOfTheValueThatDiffer) {
    // The same adds and removes in tables of another kind or another instance.
    auto run = [](Table& table) {
        std::vector<HWND> made;
        for (int i = 0; i < 5; ++i)
            made.push_back(table.Add(std::to_string(i)));
        table.Remove(made[1]);
        table.Remove(made[3]);
        made.push_back(Churn(table, 300));
        return made;
    };
    struct Case {
        const char* name;
        PlatHandleKind kind;
        std::uint32_t instance;
        bool found;
    } cases[] = {
        {"same kind, same instance", PlatHandleKind::Window, 7, true},
        {"another kind", PlatHandleKind::GdiObject, 7, false},
        {"the next instance", PlatHandleKind::Window, 8, false},
        {"an instance 2^INSTANCE_BITS later", PlatHandleKind::Window,
         7 + (1u << PLAT_HANDLE_INSTANCE_BITS), true},
    };
    Table reference(PlatHandleKind::Window, 7);
    std::vector<HWND> expected = run(reference);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table(c.kind, c.instance);
        std::vector<HWND> made = run(table);
        ASSERT_EQ(made.size(), expected.size());
        for (size_t i = 0; i < made.size(); ++i) {
            PlatHandleParts want = PlatDecodeHandle(ValueOf(expected[i]));
            want.kind = c.kind;
            want.instance = c.instance;
            EXPECT_EQ(ValueOf(made[i]), PlatEncodeHandle(want)) << "handle " << i;
        }
        EXPECT_EQ(table.Find(expected[0]) != nullptr, c.found);
        EXPECT_EQ(reference.Find(made[0]) != nullptr, c.found);
        EXPECT_EQ(table.Find(expected[1]), nullptr) << "removed in both";
    }
}

TEST(HandleTableTest, RecordsStayInPlaceAsTheTableGrows) {
    Table table(PlatHandleKind::Window, 1);
    HWND first = table.Add("first");
    const std::string* where = table.Find(first);
    for (int i = 0; i < 2000; ++i)
        table.Add("more");
    EXPECT_EQ(table.Find(first), where);
}

TEST(HandleTableTest, AFullTableRefusesUntilARecordGoes) {
    Table table(PlatHandleKind::Window, 1);
    std::vector<HWND> made;
    for (std::uint32_t i = 0; i < Table::MAX_SLOTS; ++i)
        made.push_back(table.Add(""));
    EXPECT_NE(made.back(), nullptr);
    EXPECT_EQ(table.Add("one too many"), nullptr);
    EXPECT_EQ(table.size(), Table::MAX_SLOTS);

    table.Remove(made[5]);
    HWND again = table.Add("again");
    ASSERT_NE(again, nullptr) << "with every slot made, any free one is reused";
    EXPECT_EQ(PlatDecodeHandle(ValueOf(again)).index, PlatDecodeHandle(ValueOf(made[5])).index);
    EXPECT_EQ(table.Find(made[5]), nullptr);
}

TEST(HandleTableTest, IteratesTheLiveRecordsInSlotOrder) {
    Table table(PlatHandleKind::Window, 1);
    HWND a = table.Add("a");
    HWND b = table.Add("b");
    HWND c = table.Add("c");
    table.Remove(b);
    std::vector<std::pair<HWND, std::string>> seen;
    for (auto [handle, record] : table)
        seen.emplace_back(handle, record);
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, std::string>>{{a, "a"}, {c, "c"}}));

    table.Remove(a);
    table.Remove(c);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(table.begin() != table.end());
}

} // namespace
