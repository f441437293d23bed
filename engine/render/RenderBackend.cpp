#include "engine/render/RenderBackend.h"

#include <algorithm>

#include "engine/render/detail/GpuTrash.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

namespace detail {
// Never destroyed: built-in textures and meshes are static and may die after it at exit.
GpuTrash& Trash() {
    static GpuTrash* t = new GpuTrash;
    return *t;
}
int& CurrentGpuContext() {
    static int c = 0;
    return c;
}
RenderRegistry& Registry() {
    static RenderRegistry* r = new RenderRegistry;
    return *r;
}
RenderBackend*& CurrentBackend() {
    static RenderBackend* b = nullptr;
    return b;
}
}  // namespace detail

RenderBackend* RenderBackend::current() {
    return detail::CurrentBackend();
}

int RenderBackend::AddCameraPass(CameraPass pass) {
    const int id = nextPassId_++;
    passes_.push_back({id, std::make_shared<const CameraPass>(std::move(pass))});
    return id;
}

void RenderBackend::RemoveCameraPass(int id) {
    passes_.erase(
        std::remove_if(passes_.begin(), passes_.end(), [id](const PassEntry& e) { return e.id == id; }),
        passes_.end());
}

void RenderBackend::RunCameraPasses(const Camera& camera) {
    // A pass may add or remove passes while it runs: index, and hold the one running.
    for (size_t i = 0; i < passes_.size(); ++i) {
        const std::shared_ptr<const CameraPass> pass = passes_[i].pass;
        (*pass)(camera);
    }
}

}  // namespace engine
