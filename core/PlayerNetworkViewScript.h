#pragma once
// Older network view of the player: writes the object's local pose into a state packet and reads
// (and drops) the pose of a packet from the other side.
#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
}  // namespace engine

namespace Rotmarch {

class PlayerNetworkViewScript : public engine::Component {
    ENGINE_COMPONENT(PlayerNetworkViewScript)
public:
    static void Describe(engine::Describer& d);

    // isWriting: the local position and rotation go into the stream (logged as "send packets:");
    // otherwise a position and a rotation are read and dropped. False when a read runs short.
    bool OnSerializeNetworkView(engine::BinaryWriter* writer, engine::BinaryReader* reader, bool isWriting);
};

}  // namespace Rotmarch
