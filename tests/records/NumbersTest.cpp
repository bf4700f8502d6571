#include "records/Numbers.h"

#include "records/Error.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace zenthar;

TEST(ParseInteger, AcceptsSignedDecimalIntegersOnly)
{
    struct Case
    {
        const char* text;
        std::int32_t value;
    };
    const Case good[] = {{"0", 0}, {"7", 7}, {"007", 7}, {"-12", -12}, {"+5", 5}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}};
    for (const Case& c : good)
        EXPECT_EQ(parseInteger(c.text), c.value) << c.text;

    for (const char* bad :
        {"", " 1", "1 ", "-", "+", "--1", "+-1", "1a", "0x10", "2147483648", "99999999999999999999"}) {
        try {
            parseInteger(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}
