#pragma once
// The enabled cameras, renderers, lights and particle systems, kept by their components'
// OnEnable/OnDisable, so drawing walks short lists instead of the whole world.
#include <algorithm>
#include <vector>

namespace engine {
class Camera;
class Renderer;
class Light;
class ParticleSystem;
}  // namespace engine

namespace engine::detail {

struct RenderRegistry {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;
};

RenderRegistry& Registry();

template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void RemoveFrom(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

}  // namespace engine::detail
