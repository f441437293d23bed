#pragma once
// GPU objects of destroyed textures and meshes wait here until the backend deletes them on its
// thread and context (an id made by an earlier context is dropped, not deleted).
#include <vector>

namespace engine::detail {

struct GpuTrash {
    std::vector<unsigned> textures, buffers, vertexArrays;
};

GpuTrash& Trash();
// The live context's number (0: none); ids made under another number are stale.
int& CurrentGpuContext();

}  // namespace engine::detail
