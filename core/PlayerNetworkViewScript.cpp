/*
 * Sends and receives a local pose as seven 32-bit values: position x, y, z, then rotation x, y, z,
 * w. One callback serves both directions and picks its branch from isWriting, while the two float
 * helpers carry each value as the integer with the same bits. A received pose is taken off the
 * stream and leaves the transform as it was.
 */
#include "core/PlayerNetworkViewScript.h"

#include <cstring>

#include "engine/core/BinaryIO.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(PlayerNetworkViewScript)

void PlayerNetworkViewScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

namespace {
void WriteFloat(engine::BinaryWriter& w, float v) {
    // Copies the bits, since a numeric cast would cut 1.5 down to 1; 1.5 travels as 0x3FC00000.
    uint32_t u;
    std::memcpy(&u, &v, 4);
    w.WriteInt32(static_cast<int32_t>(u));
}
bool ReadFloat(engine::BinaryReader& r, float& v) {
    int32_t i;
    if (!r.ReadInt32(i)) return false;
    const uint32_t u = static_cast<uint32_t>(i);
    std::memcpy(&v, &u, 4);
    return true;
}
}  // namespace

bool PlayerNetworkViewScript::OnSerializeNetworkView(engine::BinaryWriter* writer,
                                                     engine::BinaryReader* reader, bool isWriting) {
    if (isWriting) {
        if (!writer) return false;
        const engine::vec3 pos = transform()->localPosition();
        const engine::quat rot = transform()->localRotation();
        for (float v : {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w}) WriteFloat(*writer, v);
        engine::Debug::Log(engine::Str("send packets:(", pos.x, ", ", pos.y, ", ", pos.z, "),(", rot.x, ", ",
                                       rot.y, ", ", rot.z, ", ", rot.w, ")"));
        return true;
    }
    if (!reader) return false;
    float dropped[7];
    // Takes as many values as the writing branch puts in, so both sides agree on the packet's
    // length.
    for (float& v : dropped)
        if (!ReadFloat(*reader, v)) return false;
    return true;
}

}  // namespace Rotmarch
