/*
 * Bakes triangle geometry into a navigation mesh, keeps bakes on disk and answers point and path
 * queries. The mesh itself lives in the running NavWorld, which queries and bakes look up on each
 * call. Bake and BuildFromTriangles both end in Build, which tries the cache if it has a cache
 * name, then runs PrepareSoup and the baker and hands the blob to SetMesh. Cached bakes are keyed
 * by a hash of geometry and settings, so a changed level simply misses.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine {

// Triangles (world space) of the navigation-static colliders of the loaded scenes.
void GatherNavigationGeometry(std::vector<vec3>& vertices, std::vector<int>& indices);

namespace {

constexpr char kMagic[8] = {'R', 'M', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kCacheVersion = 1;

NavWorld* World(const char* what) {
    NavWorld* w = NavWorld::instance();
    if (!w) Debug::LogError(Str("NavMesh.", what, ": the navigation system is not running"));
    return w;
}

// Running 64-bit hash: each byte is xored in before the multiply, so the order of the calls
// changes the result.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Pod(const T& v) {
        Bytes(&v, sizeof(v));
    }
};

// Whatever alters the baked result has to be fed in here. A new NavMeshBuildSettings field left
// out of the key would let an old bake load after that field changes.
uint64_t GeometryKey(const std::vector<vec3>& v, const std::vector<int>& idx,
                     const std::vector<uint8_t>& areas, const NavMeshBuildSettings& s) {
    Hasher h;
    h.Pod(kCacheVersion);
    h.Pod(static_cast<int>(DT_NAVMESH_VERSION));
    h.Pod(s.agentRadius);
    h.Pod(s.agentHeight);
    h.Pod(s.agentClimb);
    h.Pod(s.agentSlope);
    h.Pod(s.cellSize);
    h.Pod(s.cellHeight);
    // Hashing each length before its data keeps the arrays apart, so values moving from one to the
    // next change the input.
    h.Pod(v.size());
    h.Bytes(v.data(), v.size() * sizeof(vec3));
    h.Pod(idx.size());
    h.Bytes(idx.data(), idx.size() * sizeof(int));
    h.Pod(areas.size());
    h.Bytes(areas.data(), areas.size());
    return h.h;
}

std::string SafeName(std::string_view name) {
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "scene" : out;
}

std::filesystem::path CacheFile(std::string_view sceneName, uint64_t key) {
    // Sixteen digits plus the terminator. WriteCache relies on this fixed width (255 gives
    // 00000000000000ff) to recognise older bakes.
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(key));
    return NavMesh::cacheFolder() / (SafeName(sceneName) + "-" + hex + ".nav");
}

// The read order must mirror WriteCache. On false, blob may be partly filled and must not be used.
bool ReadCache(const std::filesystem::path& file, uint64_t key, NavMeshBlob& blob) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char magic[8];
    uint64_t k = 0;
    uint64_t size = 0;
    in.read(magic, 8);
    in.read(reinterpret_cast<char*>(&k), sizeof(k));
    in.read(reinterpret_cast<char*>(&blob.origin), sizeof(blob.origin));
    in.read(reinterpret_cast<char*>(&size), sizeof(size));
    // Checking the size before the resize keeps a damaged header from asking for more than 1 GiB.
    if (!in || std::memcmp(magic, kMagic, 8) != 0 || k != key || size == 0 || size > (1ull << 30))
        return false;
    blob.bytes.resize(size);
    in.read(reinterpret_cast<char*>(blob.bytes.data()), static_cast<std::streamsize>(size));
    // A short read fails the stream and leftover bytes fail the peek, so the file length has to
    // match exactly.
    return static_cast<bool>(in) && in.peek() == std::char_traits<char>::eof();
}

void WriteCache(const std::filesystem::path& file, uint64_t key, const NavMeshBlob& blob) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Writing to a temporary path and renaming keeps a half-written bake from appearing under the
    // final name if writing is interrupted.
    const std::filesystem::path tmp = Files::TempPathFor(file);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        const uint64_t size = blob.bytes.size();
        out.write(kMagic, 8);
        out.write(reinterpret_cast<const char*>(&key), sizeof(key));
        out.write(reinterpret_cast<const char*>(&blob.origin), sizeof(blob.origin));
        out.write(reinterpret_cast<const char*>(&size), sizeof(size));
        out.write(reinterpret_cast<const char*>(blob.bytes.data()), static_cast<std::streamsize>(size));
        if (!out) {
            Debug::LogWarning(Str("NavMesh: could not write the bake cache ", file.string()));
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        Debug::LogWarning(Str("NavMesh: could not write the bake cache ", file.string(), ": ", ec.message()));
        std::filesystem::remove(tmp, ec);
        return;
    }
    // Older bakes of the same scene are of other geometry: drop them.
    const std::string prefix = file.stem().string().substr(0, file.stem().string().rfind('-') + 1);
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string n = e.path().filename().string();
        // With prefix "cave-", a bake of scene "cave-lake" also starts that way, but its name is
        // five characters too long, so it stays.
        if (e.path() != file && n.rfind(prefix, 0) == 0 && e.path().extension() == ".nav" &&
            n.size() == prefix.size() + 16 + 4)
            std::filesystem::remove(e.path(), ec);
    }
}

// Validates the soup and moves it next to an origin at its centre (float precision at y = 10000).
bool PrepareSoup(const std::vector<vec3>& v, const std::vector<int>& idx, const std::vector<uint8_t>& areas,
                 std::vector<float>& local, glm::dvec3& origin, std::string& error) {
    if (idx.size() % 3 != 0) {
        error = Str(idx.size(), " indices do not make whole triangles");
        return false;
    }
    if (!areas.empty() && areas.size() != idx.size() / 3) {
        error = Str(areas.size(), " areas given for ", idx.size() / 3, " triangles");
        return false;
    }
    for (int i : idx)
        if (i < 0 || static_cast<size_t>(i) >= v.size()) {
            error = Str("triangle index ", i, " out of range (", v.size(), " vertices)");
            return false;
        }
    glm::dvec3 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    for (const vec3& p : v) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "a vertex is not a finite number";
            return false;
        }
        lo = glm::min(lo, glm::dvec3(p));
        hi = glm::max(hi, glm::dvec3(p));
    }
    // A whole-number origin near the middle: for x from 10000.25 to 10003.25 the middle is
    // 10001.75, the origin 10001, and the local values -0.75 and 2.25. Subtracting in double
    // before narrowing keeps the small digits.
    origin = v.empty() ? glm::dvec3(0) : glm::floor((lo + hi) * 0.5);
    local.resize(v.size() * 3);
    for (size_t i = 0; i < v.size(); ++i) {
        const glm::dvec3 d = glm::dvec3(v[i]) - origin;
        local[i * 3] = static_cast<float>(d.x);
        local[i * 3 + 1] = static_cast<float>(d.y);
        local[i * 3 + 2] = static_cast<float>(d.z);
    }
    return true;
}

// An empty cacheName turns the cache off for both reading and writing. A failed preparation or
// bake clears the mesh, so queries cannot go on using one from earlier geometry.
bool Build(NavWorld& w, const std::vector<vec3>& v, const std::vector<int>& idx,
           const std::vector<uint8_t>& areas, std::string_view cacheName) {
    const bool useCache = !cacheName.empty();
    uint64_t key = 0;
    std::filesystem::path file;
    if (useCache) {
        key = GeometryKey(v, idx, areas, w.settings());
        file = CacheFile(cacheName, key);
        NavMeshBlob cached;
        if (ReadCache(file, key, cached)) {
            // SetMesh may refuse data whose header was fine; the fresh bake below then overwrites
            // the same file.
            if (w.SetMesh(cached, true)) return true;
            Debug::LogWarning(
                Str("NavMesh: the cached bake ", file.string(), " is unreadable; baking again"));
        }
    }
    std::vector<float> local;
    NavMeshBlob blob;
    std::string error;
    // PrepareSoup has to run first, as it fills local and blob.origin. If it fails, the bake is
    // skipped and error keeps its message.
    if (!PrepareSoup(v, idx, areas, local, blob.origin, error) ||
        !BakeNavMeshBlob(local, idx, areas, w.settings(), blob, error)) {
        w.ClearMesh();
        Debug::LogError(
            Str("NavMesh: bake of '", cacheName.empty() ? "level" : cacheName, "' failed: ", error));
        return false;
    }
    if (!w.SetMesh(blob, false)) {
        Debug::LogError(Str("NavMesh: the baked mesh of '", cacheName, "' could not be loaded"));
        return false;
    }
    // Comes after SetMesh, so a bake that cannot be loaded is not cached.
    if (useCache) WriteCache(file, key, blob);
    return true;
}

}  // namespace

// Matches case exactly. Check for -1 before shifting the result into a mask.
int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return kWalkable;
    if (name == "Not Walkable") return kNotWalkable;
    return -1;
}

// On failure hit keeps an infinite position and distance, so a caller comparing distances will not
// prefer it over a real hit.
bool NavMesh::SamplePosition(vec3 position, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = vec3(std::numeric_limits<float>::infinity());
    hit.distance = std::numeric_limits<float>::infinity();
    NavWorld* w = NavWorld::instance();
    // The negated comparison rejects NaN as well as zero and negative distances.
    if (!w || !w->hasMesh() || !(maxDistance > 0)) return false;
    const dtQueryFilter f = NavWorld::MakeFilter(areaMask);
    float local[3];
    const float r = std::min(maxDistance, 1e6f);
    const dtPolyRef ref = w->FindNearest(position, vec3(r), f, local);
    if (!ref) return false;
    const vec3 p = w->ToWorld(local);
    const float d = glm::distance(p, position);
    // The search extent applies per axis, so a point can lie outside the sphere: an offset of (2,
    // 2, 2) fits a maxDistance of 3 but is about 3.46 away.
    if (d > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    w->mesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = p;
    hit.distance = d;
    // Area 0 gives mask 1 and area 1 gives mask 2, the same form as areaMask.
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

// Early returns leave the path without corners and with PathInvalid, as set by ClearCorners.
bool NavMesh::CalculatePath(vec3 source, vec3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavWorld* w = NavWorld::instance();
    if (!w || !w->hasMesh()) return false;
    const dtQueryFilter f = NavWorld::MakeFilter(areaMask);
    const vec3 ext(1.f, 2.f, 1.f);
    float a[3], b[3];
    const dtPolyRef ra = w->FindNearest(source, ext, f, a);
    const dtPolyRef rb = w->FindNearest(target, ext, f, b);
    if (!ra || !rb) return false;
    constexpr int kMaxPolys = 512, kMaxCorners = 256;
    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    if (dtStatusFailed(w->query()->findPath(ra, rb, a, b, &f, polys, &npolys, kMaxPolys)) || npolys == 0)
        return false;
    float end[3];
    dtVcopy(end, b);
    // If the target cannot be reached, findPath ends at the polygon it found closest to it. The
    // end point is moved onto that polygon, and the status below becomes PathPartial.
    if (polys[npolys - 1] != rb) w->query()->closestPointOnPoly(polys[npolys - 1], b, end, nullptr);
    float pts[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(
            w->query()->findStraightPath(a, end, polys, npolys, pts, nullptr, nullptr, &n, kMaxCorners)))
        return false;
    for (int i = 0; i < n; ++i) path.corners.push_back(w->ToWorld(&pts[i * 3]));
    path.status = polys[npolys - 1] == rb ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMesh::Bake() {
    NavWorld* w = World("Bake");
    if (!w) return false;
    std::vector<vec3> v;
    std::vector<int> idx;
    GatherNavigationGeometry(v, idx);
    if (idx.empty()) {
        w->ClearMesh();  // a level without navigation-static geometry has no mesh
        return false;
    }
    const std::string scene = SceneManager::activeSceneName();
    // A nameless scene gets "untitled" because an empty name would switch the cache off in Build.
    return Build(*w, v, idx, {}, scene.empty() ? "untitled" : scene);
}

bool NavMesh::BuildFromTriangles(const std::vector<vec3>& vertices, const std::vector<int>& indices,
                                 const std::vector<uint8_t>& areas) {
    NavWorld* w = World("BuildFromTriangles");
    // The empty cache name means a fresh bake each time, with the cache files left alone.
    return w && Build(*w, vertices, indices, areas, {});
}

void NavMesh::Clear() {
    if (NavWorld* w = NavWorld::instance()) w->ClearMesh();
}

bool NavMesh::hasData() {
    NavWorld* w = NavWorld::instance();
    return w && w->hasMesh();
}

bool NavMesh::loadedFromCache() {
    NavWorld* w = NavWorld::instance();
    return w && w->hasMesh() && w->fromCache();
}

// Refers to the live settings, so a change applies to the next bake and gives it a new key. The
// fallback only gives the reference something to bind to without a NavWorld; Build does not read
// it.
NavMeshBuildSettings& NavMesh::buildSettings() {
    static NavMeshBuildSettings fallback;
    NavWorld* w = NavWorld::instance();
    return w ? w->settings() : fallback;
}

// The first usable root wins. An environment variable set to an empty string counts as unset.
std::filesystem::path NavMesh::cacheFolder() {
    std::filesystem::path root = Engine::options().dataRoot;
    if (root.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            root = std::filesystem::path(xdg) / "rotmarch";
        else if (const char* home = std::getenv("HOME"); home && *home)
            root = std::filesystem::path(home) / ".local/share/rotmarch";
        else
            root = std::filesystem::temp_directory_path() / "rotmarch";
    }
    return root / "navcache";
}

}  // namespace engine
