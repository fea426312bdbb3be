#pragma once
// A grid coordinate: column and row.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace twofold {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    // "(x, y)", the way the engine prints an integer pair.
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Vector2Int, x, y)

}  // namespace twofold
