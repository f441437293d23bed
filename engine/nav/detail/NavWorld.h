#pragma once
// Internal: the navigation state of the running engine (mesh, queries, crowd, agents). Only the
// nav module includes this header; it pulls in Detour.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;

// Recast output ready for Detour: a single-tile mesh in coordinates relative to an origin.
struct NavMeshBlob {
    std::vector<uint8_t> bytes;
    glm::dvec3 origin{0};
};

// Bakes local-space triangles (relative to origin) into a Detour tile. areas: one per triangle.
bool BakeNavMeshBlob(const std::vector<float>& localVerts, const std::vector<int>& indices,
                     const std::vector<uint8_t>& areas, const NavMeshBuildSettings& settings,
                     NavMeshBlob& out, std::string& error);

class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The world of the running engine, null when the nav system is absent.
    static NavWorld* instance();

    bool SetMesh(const NavMeshBlob& blob, bool fromCache);
    void ClearMesh();
    bool hasMesh() const { return mesh_ != nullptr; }
    bool fromCache() const { return fromCache_; }
    NavMeshBuildSettings& settings() { return settings_; }

    vec3 ToLocal(vec3 world) const;
    vec3 ToWorld(const float* local) const;

    // Nearest polygon to a world point inside a box of half extents; the point is written local.
    dtPolyRef FindNearest(vec3 world, vec3 halfExtents, const dtQueryFilter& filter,
                          float* nearestLocal) const;
    static dtQueryFilter MakeFilter(int areaMask);
    dtNavMeshQuery* query() const { return query_; }
    const dtNavMesh* mesh() const { return mesh_; }

    // Agents.
    void Register(NavMeshAgent* a);
    void Unregister(NavMeshAgent* a);
    void Update(float dt);
    dtCrowdAgent* CrowdAgent(const NavMeshAgent* a) const;
    bool Move(NavMeshAgent* a, vec3 offset);
    bool Warp(NavMeshAgent* a, vec3 position);
    void RequestNow(NavMeshAgent* a, dtCrowdAgent* ag);
    float PathLength(const NavMeshAgent* a) const;
    unsigned long step() const { return step_; }
    int crowdCapacity() const { return capacity_; }

private:
    void RebuildCrowd(int capacity);
    bool Place(NavMeshAgent* a);
    void FollowTransform(NavMeshAgent* a, dtCrowdAgent* ag, vec3 world);
    void HandleRequest(NavMeshAgent* a, dtCrowdAgent* ag, float dt);
    bool Refresh(NavMeshAgent* a, dtCrowdAgent* ag);
    bool Arrived(const NavMeshAgent* a, const dtCrowdAgent* ag) const;
    void FillParams(const NavMeshAgent* a, dtCrowdAgentParams& p) const;
    void WriteTransform(NavMeshAgent* a, const dtCrowdAgent* ag, float dt);
    void Teleport(NavMeshAgent* a, dtCrowdAgent* ag, dtPolyRef ref, const float* local);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    glm::dvec3 origin_{0};
    bool fromCache_ = false;
    int capacity_ = 256;
    unsigned long step_ = 0;
    NavMeshBuildSettings settings_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
