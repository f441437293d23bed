/*
 * Registers the MeshFilter component and describes its mesh as the field "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter)

void MeshFilter::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("mesh", &MeshFilter::mesh_);
}

}  // namespace engine
