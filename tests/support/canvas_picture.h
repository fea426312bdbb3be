#pragma once
// A rendered frame read back for tests, addressed in canvas units (1080 x 1920, y up).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

struct CanvasPicture {
    static constexpr int kWidth = 540, kHeight = 960;
    std::vector<uint8_t> rgba;
    const uint8_t* At(float x, float y) const {
        const int px = static_cast<int>(x * kWidth / 1080.0f);
        const int py = static_cast<int>((1920.0f - y) * kHeight / 1920.0f);
        return &rgba[(static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)) * 4];
    }
    int Brightness(float x, float y) const {
        const uint8_t* p = At(x, y);
        return p[0] + p[1] + p[2];
    }
};

}  // namespace test_support
