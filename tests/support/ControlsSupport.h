/*
 * Loads the crosshair images by name and puts them into the fields of a camera script. A missing
 * image is reported as a test failure without stopping the fill, so the other fields are still
 * set.
 */
#pragma once
// The crosshair textures as the level's camera rig names them, for tests that build or adjust
// the rig in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/TPSSimpleCameraScript.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace testsupport {

inline std::shared_ptr<engine::Texture> CrosshairTexture(const std::string& name) {
    auto t = engine::Resources::Load<engine::Texture>("crosshair/" + name);
    // EXPECT is used because an ASSERT cannot return from a function that yields a value; the null
    // pointer is passed on to the caller.
    EXPECT_NE(t, nullptr) << name;
    return t;
}

inline void ApplyCrosshair(Rotmarch::TPSSimpleCameraScript& cam) {
    cam.reticleX = CrosshairTexture("reticle_x");
    cam.reticleY = CrosshairTexture("reticle_y");
    cam.reticleX_red = CrosshairTexture("reticle_x_red");
    cam.reticleY_red = CrosshairTexture("reticle_y_red");
    cam.shootPoint = CrosshairTexture("shoot_point");
    cam.shootPoint_red = CrosshairTexture("shoot_point_red");
    cam.aimOutRange = CrosshairTexture("aim_out_range");
    // Emptied first so that a repeated call leaves four entries in each list, not eight.
    cam.shootReticle.clear();
    cam.shotGunReticle.clear();
    cam.shotGunReticle_red.clear();
    for (int i = 0; i < 4; ++i) {
        cam.shootReticle.push_back(CrosshairTexture("shoot_reticle_" + std::to_string(i)));
        cam.shotGunReticle.push_back(CrosshairTexture("shotgun_" + std::to_string(i)));
        cam.shotGunReticle_red.push_back(CrosshairTexture("shotgun_red_" + std::to_string(i)));
    }
}

}  // namespace testsupport
