// The desktop's reduced-motion variable: the words that say yes or no, in any case, and anything
// else read as saying nothing.
#include <gtest/gtest.h>

#include <optional>

#include "app/host/system_motion_preference.h"

namespace {

using twofold::app::ReadMotionVariable;

TEST(SystemMotionPreferenceTest, TheVariableSaysYesNoOrNothing) {
    const struct {
        const char* value;
        std::optional<bool> read;
    } cases[] = {
        {"1", true},
        {"true", true},
        {"YES", true},
        {"On", true},
        {"0", false},
        {"false", false},
        {"No", false},
        {"OFF", false},
        {"", std::nullopt},
        {"2", std::nullopt},
        {"reduce", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadMotionVariable(c.value), c.read) << '"' << c.value << '"';
}

}  // namespace
