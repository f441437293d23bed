#include "engine/render/MeshFilter.h"

#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter)

MeshFilter::MeshFilter() {
    ++lifeVersion_;
}
MeshFilter::~MeshFilter() {
    ++lifeVersion_;
}

void MeshFilter::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("mesh", &MeshFilter::mesh_);
}

}  // namespace engine
