#pragma once
// Draws the scene's current frame offscreen, writes it as <build>/screenshots/<name>.png, and hands
// back its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/display_list.h"
#include "platform/sdl/offscreen_renderer.h"
#include "support/canvas_picture.h"

namespace test_support {

inline CanvasPicture Shoot(const engine::Scene& scene, const std::string& name) {
    platform::OffscreenRenderer offscreen(CanvasPicture::kWidth, CanvasPicture::kHeight);
    EXPECT_TRUE(offscreen.ok());
    if (!offscreen.ok()) return {};
    offscreen.Draw(engine::BuildDisplayList(scene));
    const auto dir = std::filesystem::path(TWOFOLD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(offscreen.SavePng((dir / (name + ".png")).string()));
    return {offscreen.Pixels()};
}

}  // namespace test_support
