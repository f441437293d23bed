#pragma once
// Layer numbers of the scenes, and the ray masks built from them that several systems share.

namespace Rotmarch {

// A ray mask of the given layers.
template <class... Layers>
constexpr int LayerMask(Layers... layers) {
    return ((1 << layers) | ... | 0);
}

class PhysicsLayer {
public:
    PhysicsLayer() = delete;

    static constexpr int Default = 0;
    static constexpr int PLAYER = 8;
    static constexpr int ENEMY = 9;
    static constexpr int WALL = 11;
    static constexpr int SCENE_OBJECT = 13;
    static constexpr int FLOOR = 15;
    static constexpr int TRANSPARENT_WALL = 16;
    static constexpr int SKY = 17;
    static constexpr int DEADBODY = 18;
    static constexpr int WOODBOX = 19;
    static constexpr int ITEMS = 20;
    static constexpr int PLAYER_WEAPON = 21;
    static constexpr int TANK_WALL = 22;
    static constexpr int WOODBOX_AIM = 23;

    // What a gun aims at: enemies, walls, floor and wooden boxes (0x88a00).
    static constexpr int AIM_MASK = LayerMask(ENEMY, WALL, FLOOR, WOODBOX);
    // The crosshair ray of the older guns: enemies, walls and floor (0x8a00).
    static constexpr int RETICLE_MASK = LayerMask(ENEMY, WALL, FLOOR);
    // Solid scenery (0x8800).
    static constexpr int WALL_FLOOR_MASK = LayerMask(WALL, FLOOR);
    // Solid scenery and wooden boxes (0x88800).
    static constexpr int WALL_FLOOR_WOODBOX_MASK = LayerMask(WALL, FLOOR, WOODBOX);
    static constexpr int FLOOR_MASK = LayerMask(FLOOR);  // 0x8000
    // What blocks a thrower's line to the player (0x12900).
    static constexpr int THROW_SIGHT_MASK = LayerMask(PLAYER, WALL, SCENE_OBJECT, TRANSPARENT_WALL);
    // What hides a waypoint from an enemy (0x18800).
    static constexpr int WAYPOINT_SIGHT_MASK = LayerMask(WALL, FLOOR, TRANSPARENT_WALL);
};

}  // namespace Rotmarch
