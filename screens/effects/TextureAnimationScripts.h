#pragma once
// Effects that animate the texture of their renderer's material: a flip-book, a scrolling texture
// and a growing bubble whose texture drifts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {
class Material;
}

namespace Rotmarch {

// Shows `textures` one after another, one every `frameRate` seconds, starting with the second.
class Animation2DScript : public engine::Component {
    ENGINE_COMPONENT(Animation2DScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    int frameIndex() const { return currentIndex; }

    float frameRate = 0.02f;  // seconds per frame
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::string texturePropertyName = "_MainTex";

private:
    std::shared_ptr<engine::Material> material;
    int currentIndex = 0;
    float deltaTime = 0.f;
};

// Scrolls the texture by `scrollSpeed` texture widths per second along u and/or v.
class UVAnimationScript : public engine::Component {
    ENGINE_COMPONENT(UVAnimationScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    bool u = true;
    bool v = true;
    float scrollSpeed = 1.f;
    std::string alphaPropertyName = "_Alpha";
    std::string texturePropertyName = "_MainTex";

private:
    std::shared_ptr<engine::Material> material;
};

// A bubble: grows from nothing to a random size (0.3, 0.4 or 0.5) while its texture drifts from a
// random start.
class PopoAnimationScript : public engine::Component {
    ENGINE_COMPONENT(PopoAnimationScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    float maxScale() const { return rndScale * 0.1f + 0.1f; }
    float scale() const { return currentScale; }

    bool u = true;
    bool v = true;
    float scrollSpeed = 1.f;
    float scaleSpeed = 0.1f;
    std::string alphaPropertyName = "_Alpha";
    std::string texturePropertyName = "_MainTex";

private:
    std::shared_ptr<engine::Material> material;
    float rndUV = 0.f;
    int rndScale = 0;
    float currentScale = 0.f;
    float alpha = 0.f;
};

}  // namespace Rotmarch
