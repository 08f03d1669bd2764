// The stores' reader of whole numbers: what a store writes reads back, and
// anything else, or a number past the store's bound, is refused.
#include "userfiles/PlainNumber.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PlainNumberTest, ReadsOnlyWhatAStoreWrites) {
    const std::int64_t BIG = INT64_MAX;
    struct Case {
        const char* text;
        std::int64_t max;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 8, 0},
        {"8", 8, 8},
        {"9", 8, std::nullopt}, // one digit past the bound
        {"480", 480, 480},
        {"481", 480, std::nullopt},
        {"2147483647", INT32_MAX, INT32_MAX},
        {"2147483648", INT32_MAX, std::nullopt},
        {"9223372036854775807", BIG, BIG},
        {"9223372036854775808", BIG, std::nullopt}, // would overflow
        {"99999999999999999999", BIG, std::nullopt},
        {"", BIG, std::nullopt},
        {"07", BIG, std::nullopt},
        {"00", BIG, std::nullopt},
        {"-0", BIG, std::nullopt},
        {"+1", BIG, std::nullopt},
        {"1 ", BIG, std::nullopt},
        {"1e3", BIG, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePlainNumber(c.text, c.max), c.value)
            << '"' << c.text << "\" up to " << c.max;
}

} // namespace
