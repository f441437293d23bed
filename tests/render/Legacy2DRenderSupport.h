#pragma once
// Shared checks of the 2D toolkit's render tests: colours by 0-255 channels and named captures.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/RenderSupport.h"

namespace legacy2drender {

inline void ExpectNear(engine::Color got, engine::Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.03f) << where;
    EXPECT_NEAR(got.g, want.g, 0.03f) << where;
    EXPECT_NEAR(got.b, want.b, 0.03f) << where;
}

inline engine::Color Rgb(int r, int g, int b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}

// Captures the next frame into <test>_<name>.png in the build folder.
inline std::shared_ptr<engine::Texture> Capture(const std::string& test, const std::string& name) {
    const auto png = std::filesystem::current_path() / (test + "_" + name + ".png");
    auto shot = testsupport::CaptureFrame(png);
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
    return shot;
}

}  // namespace legacy2drender
