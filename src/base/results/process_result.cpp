#include "base/results/process_result.h"

#include "engine/text/number_format.h"

namespace twofold {

std::string StaticMessage::TimeToUnlock(double value, const std::string& unit) {
    // The value prints the way a decimal prints: 5 -> "5", 1.5 -> "1.5".
    return engine::FormatNumber(value, "") + " " + unit + " left to unlock!";
}

}  // namespace twofold
