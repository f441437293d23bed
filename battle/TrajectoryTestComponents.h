#pragma once
// Small components for trying out trajectories, bones and animations in test scenes: thrown arcs
// and a three-point curve drawn as line segments (and flown along), a bone bent in the late step,
// the character's animation parameters from buttons, and a ray between two named objects.
#include <memory>
#include <optional>
#include <vector>

#include "enemies/ThreePointBezier.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class Material;
class Transform;
}  // namespace engine

namespace Rotmarch {

// The points of a drawing as separate segments (1-2, 3-4, ...), each a thin line under the owner.
class SegmentLines {
public:
    void Draw(engine::GameObject* owner, const std::vector<engine::vec3>& points,
              const std::shared_ptr<engine::Material>& material);
    int Segments() const { return shown; }

private:
    std::vector<engine::Ref<engine::LineRenderer>> lines;
    int shown = 0;
};

// The see-through line material of the drawings, made once per component (logging `tag`).
std::shared_ptr<engine::Material> MakeLineMaterial(const char* tag);

class Parabola : public engine::Component {
    ENGINE_COMPONENT(Parabola)
public:
    static void Describe(engine::Describer& d);
    static constexpr float length = 0.2f;

    float gravity = 0.13f;
    float maxLength = 50.f;
    std::vector<engine::vec3> m_List;
    std::shared_ptr<engine::Material> m_LineMat;

    void CreateLineMaterial();
    void LateUpdate() override;
    const std::vector<engine::vec3>& LastPoints() const { return lastPoints; }
    const SegmentLines& Lines() const { return drawn; }

private:
    std::vector<engine::vec3> lastPoints;
    SegmentLines drawn;
};

class TestParabola : public engine::Component {
    ENGINE_COMPONENT(TestParabola)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Transform> obj, moveObj, target;
    float gravity = 0.f;
    float speed = 1.f;
    int maxVirtNum = 100;
    float elevation = 0.f;
    bool isStart = false;
    std::vector<engine::vec3> m_List;
    std::shared_ptr<engine::Material> m_LineMat;
    engine::vec3 dir{0.f};

    void CreateLineMaterial();
    void StartMove();
    void Clear() {}
    void Update() override;
    void LateUpdate() override;
    const std::vector<engine::vec3>& LastPoints() const { return lastPoints; }
    const SegmentLines& Lines() const { return drawn; }

private:
    engine::vec3 LaunchDirection() const;
    std::vector<engine::vec3> lastPoints;
    SegmentLines drawn;
};

class TestBezier : public engine::Component {
    ENGINE_COMPONENT(TestBezier)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Transform> target;
    float deltaY = 0.f;
    engine::Ref<engine::GameObject> moveObject;
    bool reset = false;
    std::vector<engine::vec3> m_List;
    std::shared_ptr<engine::Material> m_LineMat;
    engine::vec3 control{0.f};
    std::optional<ThreePointBezier> bz;  // made by the first drawing
    float percent = 0.f;

    void CreateLineMaterialBezier();
    void Update() override;
    void LateUpdate() override;
    const SegmentLines& Lines() const { return drawn; }

private:
    SegmentLines drawn;
};

// Bends a bone about the character's right-hand axis after all per-frame work.
class test : public engine::Component {
    ENGINE_COMPONENT(test)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Transform> bone, player;
    engine::vec3 Rotation{0.f}, normalRotation{0.f}, minRotation{0.f};
    float rotateIndex = 0.f;
    int sign = 1;
    engine::vec3 rotateAxis{0.f}, axisPoint{0.f};

    void LateUpdate() override;
};

class TestRole : public engine::Component {
    ENGINE_COMPONENT(TestRole)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void ChangeGun(int index);
    void SetMove(bool on);
    void SetShoot(bool on);
};

class RayCastScript : public engine::Component {
    ENGINE_COMPONENT(RayCastScript)
public:
    static void Describe(engine::Describer& d);

    float life = 0.f;

    void Update() override;

private:
    bool reportedMissing = false;
};

}  // namespace Rotmarch
