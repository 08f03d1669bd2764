// The strict reader of stored whole numbers.
#include "userfiles/PlainNumber.h"

std::optional<std::int64_t> ParsePlainNumber(std::string_view digits, std::int64_t max) {
    if (digits.empty() || max < 0 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Checked before multiplying, so value cannot overflow: with max 25, 2 then 6 fails as 2 >
        // (25 - 6) / 10 = 1. The digit test keeps max - digit from going negative.
        if (digit > max || value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}
