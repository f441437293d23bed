#pragma once
// The scene's navigation mesh: baked at scene load from the colliders of objects marked
// navigation-static (or read back from the bake cache), queried by agents and game code.
//
// Areas follow the usual numbering: 0 "Walkable", 1 "Not Walkable". Area masks are bit masks
// of area indices (1 << GetAreaFromName("Walkable")); AllAreas matches every area.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
    vec3 position{0};
    vec3 normal{0, 1, 0};
    float distance = 0;
    int mask = 0;  // area mask of the polygon hit
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// Bake parameters (world units). Defaults suit a human-sized agent.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;  // highest step an agent walks up
    float agentSlope = 45.f;  // steepest walkable slope, degrees
    float cellSize = 0.2f;    // horizontal voxel size
    float cellHeight = 0.1f;  // vertical voxel size
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;

    // -1 for an unknown name.
    static int GetAreaFromName(std::string_view name);

    // The nearest point of the mesh within maxDistance of position on polygons of the mask.
    static bool SamplePosition(vec3 position, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path between two points near the mesh (both are snapped within a small radius).
    static bool CalculatePath(vec3 source, vec3 target, int areaMask, NavMeshPath& path);

    // Bakes from the navigation-static colliders of the loaded scenes, or loads the cached bake of
    // the same geometry. Runs at every scene load; call it again after building a level in code.
    static bool Bake();
    // Bakes a triangle soup (world positions, three indices per triangle, optional area per triangle,
    // NavMesh::kWalkable or kNotWalkable). Used by Bake and by level tools.
    static bool BuildFromTriangles(const std::vector<vec3>& vertices, const std::vector<int>& indices,
                                   const std::vector<uint8_t>& areas = {});
    static void Clear();

    static bool hasData();
    // Whether the current mesh came from the bake cache rather than a fresh bake.
    static bool loadedFromCache();
    static NavMeshBuildSettings& buildSettings();
    // Folder of cached bakes: <data root>/navcache.
    static std::filesystem::path cacheFolder();
};

}  // namespace engine
