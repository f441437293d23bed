#pragma once
// Effects that move their object: a random scale-in, a ticking spinner and a back-and-forth walk.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Rotmarch {

// Grows its object on every axis until its x scale reaches a random size picked when it starts.
class ScaleAnimationScript : public engine::Component {
    ENGINE_COMPONENT(ScaleAnimationScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    float destScale() const { return destScale_; }

    float destScaleMax = 0.4f;
    float destScaleMin = 0.2f;
    float scaleSpeed = 1.f;

private:
    float destScale_ = 0.f;
};

// A loading spinner: ten times per (wall-clock) second it steps one segment further about the
// backward axis. `Segments` 0 keeps counting with no turn, -1 holds at the start.
class SpinnerRotate : public engine::Component {
    ENGINE_COMPONENT(SpinnerRotate)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    int step() const { return rotation; }
    int stepDegrees() const { return interval; }

    int Segments = 12;

private:
    int interval = 0;
    int rotation = 0;
    double nextFrame = 0;
};

// Walks its object back and forth between two points at 10 units per second.
class MoveAroundScript : public engine::Component {
    ENGINE_COMPONENT(MoveAroundScript)
public:
    static void Describe(engine::Describer& d);

    void Update() override;

    engine::Ref<engine::Transform> pointA;
    engine::Ref<engine::Transform> pointB;
    engine::Ref<engine::Transform> target;
};

}  // namespace Rotmarch
