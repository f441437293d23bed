/*
 * Keeps the process-wide table from component type names to their factory, fields and methods, and
 * converts JSON into colours, loose values and nested structs. Register turns what a Describer
 * collected into one TypeInfo per name, and Find hands it out again. While JSON is read, a
 * LoadContext carries the current place, so a failed conversion can log file, object and field and
 * count the error. References to objects are not resolved during reading: they queue a closure in
 * LoadContext::deferred, which calls ResolvePath once the tree exists.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"

namespace engine {
namespace {
// Built on first use, because the registrars are static objects in other source files and may run
// before a plain global here would be constructed. The transparent std::less<> lets Find search
// with a string_view without making a string.
std::map<std::string, TypeInfo, std::less<>>& types() {
    static std::map<std::string, TypeInfo, std::less<>> t;
    return t;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Runs describe once and merges its output. When a name occurs twice, the later entry overwrites
// the earlier one in its slot: a base that describes "a", "b" and a subclass that describes "a"
// again give "a", "b" with the subclass's converters for "a".
void TypeRegistry::Register(std::string name, std::function<Component*()> create,
                            const std::function<void(Describer&)>& describe) {
    Describer d;
    describe(d);
    TypeInfo info;
    info.name = name;
    info.create = std::move(create);
    // A subclass may describe a field again to change nothing but its place: keep the last.
    for (auto& f : d.fields) {
        auto it = std::find_if(info.fields.begin(), info.fields.end(), [&](auto& x) { return x.name == f.name; });
        if (it != info.fields.end())
            *it = std::move(f);
        else
            info.fields.push_back(std::move(f));
    }
    for (auto& m : d.methods) {
        auto it = std::find_if(info.methods.begin(), info.methods.end(), [&](auto& x) { return x.name == m.name; });
        if (it != info.methods.end())
            *it = std::move(m);
        else
            info.methods.push_back(std::move(m));
    }
    auto& t = types();
    if (t.count(name)) std::fprintf(stderr, "component type %s registered twice\n", name.c_str());
    t[name] = std::move(info);
}

// Map nodes do not move, so the pointer stays good while further types register.
const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : types()) out.push_back(k);
    return out;
}

void LoadContext::Error(std::string_view message) { ErrorAt(objectPath, field, message); }

std::string LoadContext::Where() const {
    // Made for every field a loader reads, so plain appends rather than a string stream.
    std::string line = file.empty() ? std::string("<data>") : file;
    if (!objectPath.empty()) line.append(": object '").append(objectPath).append("'");
    if (!field.empty()) line.append(", field '").append(field).append("'");
    line.append(": ");
    return line;
}

// Takes the place as arguments instead of reading objectPath and field, so a deferred fixup can
// report the place it was queued from after the context has moved on.
void LoadContext::ErrorAt(std::string_view object, std::string_view fieldName, std::string_view message) {
    ++errors;
    std::string line = file.empty() ? std::string("<data>") : file;
    if (!object.empty()) line += Str(": object '", object, "'");
    if (!fieldName.empty()) line += Str(", field '", fieldName, "'");
    line += Str(": ", message);
    LogContext own("");  // the line names its place itself
    Debug::LogError(line);
}

// With a template root the whole path is searched below it. In a scene the first segment must name
// a root: "A/B" looks for a root "A", then "B" under it. Several roots may share a name, so a root
// without the rest of the path does not end the search. "." and the empty path give null in a
// scene, where root is null.
GameObject* LoadContext::ResolvePath(std::string_view path) const {
    if (path == "." || path.empty()) return root;
    if (root) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots)
        if (r->name() == first) {
            if (slash == std::string_view::npos) return r;
            Transform* t = r->transform()->Find(path.substr(slash + 1));
            if (t) return t->gameObject();
        }
    return nullptr;
}

GameObject* LoadContext::ResolvePath(std::string_view path, const GameObject* fieldTree) const {
    if (GameObject* found = ResolvePath(path)) return found;
    if (root || !fieldTree || path.empty() || path == ".") return nullptr;
    Transform* t = fieldTree->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

namespace detail {
std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string \"" + j.get<std::string>() + "\"";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "the number " + j.dump();
    }
}

// Expects j to be an object. Keys missing from it leave their fields as they were, and a bad key
// does not stop the loop, so one load logs every problem in the struct. The search runs to the end
// of the list, so of two fields with one name the last is used.
bool ReadStructFields(const std::vector<FieldInfo>& fields, void* obj, const Json& j, LoadContext& ctx) {
    bool ok = true;
    const std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (const auto& x : fields)
            if (x.name == it.key()) f = &x;
        // Nested structs build a dotted place: inside "Spinner.range", key "min" is reported as
        // "Spinner.range.min". The outer name is put back after the loop for the caller's next
        // field.
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (!f) {
            ctx.Error("unknown field");
            ok = false;
            continue;
        }
        ok &= f->fromJson(obj, it.value(), ctx);
    }
    ctx.field = outer;
    return ok;
}

void CopyStructFields(const std::vector<FieldInfo>& fields, void* dst, const void* src, CopyContext& ctx) {
    for (const auto& f : fields) f.copy(dst, src, ctx);
}

Component* FindComponentByTypeName(GameObject* obj, std::string_view typeName) {
    return obj ? obj->GetComponent(typeName) : nullptr;
}
}  // namespace detail

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts "#RRGGBB", "#RRGGBBAA" or numbers; alpha stays 1 when it is not given. "#FF8000" becomes
// 1, 128/255 (about 0.5), 0, 1. The target is assigned only after everything has parsed, so bad
// input leaves it unchanged.
bool FieldTraits<Color>::FromJson(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) {
                    ctx.Error("bad colour \"" + s + "\"");
                    return false;
                }
                c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            v = {c[0], c[1], c[2], c[3]};
            return true;
        }
        ctx.Error("bad colour \"" + s + "\"");
        return false;
    }
    float c[4] = {1, 1, 1, 1};
    if (!ReadFloats<4>(c, j, ctx, 3)) return false;
    v = {c[0], c[1], c[2], c[3]};
    return true;
}

bool FieldTraits<Value>::FromJson(Value& v, const Json& j, LoadContext& ctx) {
    switch (j.type()) {
        case Json::value_t::null: v = Value(); return true;
        case Json::value_t::boolean: v = Value(j.get<bool>()); return true;
        case Json::value_t::string: v = Value(j.get<std::string>()); return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: v = Value(static_cast<int>(j.get<long long>())); return true;
        case Json::value_t::number_float: v = Value(j.get<float>()); return true;
        case Json::value_t::object:
            if (j.contains("path") && j["path"].is_string()) {
                // Resolve like an object reference, then store the object.
                auto* slot = &v;
                const std::string path = j["path"].get<std::string>();
                // Copied now because ctx will describe another place when the closure runs. The
                // closure also keeps the address of v and a reference to ctx, so both must stay
                // where they are until the deferred list has run. Returning true only means the
                // reference was queued; one that matches nothing shows up later in ctx.errors.
                const std::string where = ctx.objectPath, field = ctx.field;
                const GameObject* tree = ctx.tree;
                ctx.deferred.push_back([slot, path, where, field, tree, &ctx] {
                    GameObject* target = ctx.ResolvePath(path, tree);
                    if (!target) {
                        ctx.ErrorAt(where, field, "reference \"" + path + "\" matches no object");
                        return;
                    }
                    *slot = Value(static_cast<Object*>(target));
                });
                return true;
            }
            // An object without a string "path" is reported like any other unsupported kind.
            [[fallthrough]];
        default: ctx.Error("expected a plain value, got " + detail::JsonKind(j)); return false;
    }
}

}  // namespace engine
