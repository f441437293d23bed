/*
 * Builds trees of game objects from JSON and deep-copies existing trees. BuildObjectTree makes or
 * clones the object, applies its plain keys, then its components, then recurses into its children;
 * problems go to the LoadContext, and the rest of the node is still read. A node naming a template
 * goes through CloneTree, which copies the shape first, then attaches components, then copies
 * fields. The LoadContext carries the current path, field and tree root down the recursion and
 * must be put back on the way out. Work put in ctx.deferred waits until ResolveDeferred is called.
 */
#include "engine/core/ObjectTree.h"

#include "engine/core/Debug.h"

namespace engine::detail {

void NoteBrokenPart(LoadContext& ctx, std::string_view kind, std::string_view name, int problems) {
    ctx.Error(Str(kind, " \"", name, "\" was read with ", problems, " problem(s), logged where it was read"));
}

namespace {
// Applies one component entry key by key and carries on after a bad key, so one load reports every
// problem in it. False means at least one key failed; the keys that worked stay applied.
bool ReadComponentFields(Component* c, const TypeInfo& info, const Json& node, LoadContext& ctx) {
    bool ok = true;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        ctx.field = info.name + "." + key;
        // Belongs to every component, so it is handled here ahead of the type's own field table.
        if (key == "enabled") {
            if (!it.value().is_boolean()) {
                ctx.Error("expected a boolean, got " + JsonKind(it.value()));
                ok = false;
            } else {
                c->SetEnabled(it.value().get<bool>());
            }
            continue;
        }
        const FieldInfo* f = info.FindField(key);
        if (!f) {
            ctx.Error(Str("component ", info.name, " has no field of this name"));
            ok = false;
            continue;
        }
        // Asset loaders log their own fallbacks ("not found, using a placeholder"): name the place.
        LogContext place(ctx.Where());
        ok &= f->fromJson(c, it.value(), ctx);
    }
    ctx.field.clear();
    return ok;
}

// Transforms get this by-hand copy because CloneShape leaves them out of pairs, so CloneTree's
// field copy does not reach them.
void CopyPose(const Transform* from, Transform* to) {
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
}

// Copies objects depth first without component field values. ctx.map gains source to copy for each
// object, transform and copied component, and pairs lists the new components, which stay
// unattached until CloneTree attaches them. A new GameObject property must be copied here too, or
// clones lose it.
GameObject* CloneShape(const GameObject* src, bool asTemplate, CopyContext& ctx,
                       std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* dst = World::NewObject(src->name(), asTemplate);
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    dst->SetNavigationStatic(src->navigationStatic());
    if (!src->activeSelf()) dst->SetActive(false);
    CopyPose(src->transform(), dst->transform());
    ctx.map[src] = dst;
    ctx.map[src->transform()] = dst->transform();
    for (const auto& c : src->components()) {
        if (!c->alive() || c.get() == src->transform()) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info) {
            Debug::LogError(Str("Instantiate: component type ", c->TypeName(), " on '", src->Path(),
                                "' is not registered and is left out"));
            // Left out of pairs as well, which is why CloneTree can use typeInfo() there without a
            // null check.
            continue;
        }
        Component* copy = info->create();
        copy->SetEnabled(c->enabled());
        pairs.emplace_back(c.get(), copy);
        ctx.map[c.get()] = copy;
    }
    for (int i = 0, n = src->childCount(); i < n; ++i) {
        GameObject* child = CloneShape(src->childObject(i), asTemplate, ctx, pairs);
        child->transform()->SetParent(dst->transform(), false);
    }
    return dst;
}
}  // namespace

// Returns null only when node is not a JSON object; other mistakes in it are logged and still
// leave an object.
GameObject* BuildObjectTree(const Json& node, LoadContext& ctx, bool asTemplate) {
    if (!node.is_object()) {
        ctx.Error("an object must be a JSON object, got " + JsonKind(node));
        return nullptr;
    }
    const std::string outerPath = ctx.objectPath;
    std::string name = "GameObject";
    if (node.contains("name")) {
        if (node["name"].is_string())
            name = node["name"].get<std::string>();
        else
            ctx.Error("\"name\" must be a string");
    }
    // A child Engine under Ship gets the path Ship/Engine. An empty outer path marks the root of
    // the load.
    ctx.objectPath = outerPath.empty() ? name : outerPath + "/" + name;
    ctx.field.clear();

    GameObject* obj = nullptr;
    if (node.contains("template")) {
        // An instance of another template, with the overrides that follow.
        if (!node["template"].is_string()) {
            ctx.Error("\"template\" must be a template name");
        } else {
            Template t = LoadTemplateQuietly(node["template"].get<std::string>());
            if (!t) {
                ctx.Error("missing template \"" + node["template"].get<std::string>() + "\"");
            } else {
                NoteBrokenTemplate(ctx, t, node["template"].get<std::string>());
                obj = CloneTree(t.root(), asTemplate);
            }
        }
    }
    // A bad or missing template falls back to a plain object, so the node's overrides, components
    // and children are still read.
    if (!obj) obj = World::NewObject(name, asTemplate);
    if (node.contains("name")) obj->SetName(name);
    GameObject* const outerTree = ctx.tree;
    // Only the outermost call sets the root; nested calls leave it, so ctx.tree names the whole
    // tree while children are read.
    if (outerPath.empty()) ctx.tree = obj;

    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ctx.field = key;
        Transform* t = obj->transform();
        if (key == "name" || key == "template" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (v.is_string()) obj->SetTag(v.get<std::string>());
            else ctx.Error("expected a string");
        } else if (key == "layer") {
            if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) obj->SetLayer(v.get<int>());
            else ctx.Error("expected a layer number 0..31, got " + v.dump());
        } else if (key == "navStatic") {
            if (v.is_boolean()) obj->SetNavigationStatic(v.get<bool>());
            else ctx.Error("expected a boolean");
        } else if (key == "active") {
            if (v.is_boolean()) obj->SetActive(v.get<bool>());
            else ctx.Error("expected a boolean");
        } else if (key == "position") {
            vec3 p{0};
            if (FieldTraits<vec3>::FromJson(p, v, ctx)) t->SetLocalPosition(p);
        } else if (key == "rotation") {
            quat q;
            if (FieldTraits<quat>::FromJson(q, v, ctx)) t->SetLocalRotation(q);
        } else if (key == "scale") {
            vec3 s{1};
            if (v.is_number()) s = vec3(v.get<float>());
            else if (!FieldTraits<vec3>::FromJson(s, v, ctx)) continue;
            t->SetLocalScale(s);
        } else {
            ctx.Error("unknown object key");
        }
    }
    ctx.field.clear();

    if (node.contains("components")) {
        const Json& comps = node["components"];
        if (!comps.is_array()) {
            ctx.field = "components";
            ctx.Error("expected an array");
        } else {
            for (size_t i = 0; i < comps.size(); ++i) {
                const Json& cj = comps[i];
                ctx.field = Str("components[", i, "]");
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Error("a component needs a \"type\" name");
                    continue;
                }
                const std::string type = cj["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::Find(type);
                if (!info) {
                    ctx.Error("unknown component type \"" + type + "\"; component skipped");
                    continue;
                }
                // The k-th entry of a type is the object's k-th component of that type (a template
                // instance's override), or a new one: an object may carry several of a kind.
                Component* c = obj->transform();
                if (type != "Transform") {
                    // Counts earlier entries of this type: in A, B, A the last entry has k = 1 and
                    // takes the second live A. If only the first entry's A exists, none matches
                    // and a new one is added below.
                    size_t k = 0;
                    for (size_t j = 0; j < i; ++j)
                        if (comps[j].is_object() && comps[j].contains("type") && comps[j]["type"].is_string() &&
                            comps[j]["type"].get<std::string>() == type)
                            ++k;
                    c = nullptr;
                    for (const auto& existing : obj->components())
                        if (existing->alive() && type == existing->TypeName() && k-- == 0) {
                            c = existing.get();
                            break;
                        }
                }
                if (!c) c = obj->AddComponent(type);
                if (c) ReadComponentFields(c, *info, cj, ctx);
            }
        }
    }
    if (node.contains("children")) {
        const Json& kids = node["children"];
        if (!kids.is_array()) {
            ctx.field = "children";
            ctx.Error("expected an array");
        } else {
            for (size_t i = 0; i < kids.size(); ++i) {
                // Names the slot in case the child is not an object, an error logged before the
                // callee sets a path of its own.
                ctx.field = Str("children[", i, "]");
                if (GameObject* child = BuildObjectTree(kids[i], ctx, asTemplate))
                    child->transform()->SetParent(obj->transform(), false);
            }
        }
    }
    // Restores the caller's view, so the next sibling's path starts at the parent again.
    ctx.tree = outerTree;
    ctx.objectPath = outerPath;
    ctx.field.clear();
    return obj;
}

void ResolveDeferred(LoadContext& ctx) {
    // Moved out first, so a fixup that defers more work cannot disturb this loop; such work stays
    // in ctx.deferred for a later call.
    auto fixups = std::move(ctx.deferred);
    ctx.deferred.clear();
    for (auto& f : fixups) f();
}

GameObject* CloneTree(const GameObject* src, bool asTemplate) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // First the shape (objects and empty components), so references can be remapped.
    GameObject* root = CloneShape(src, asTemplate, ctx, pairs);
    // Attach after the whole shape exists; the tree is loose, so nothing is awoken yet.
    for (auto& [from, to] : pairs) {
        // at() finds every owner, since CloneShape maps an object before it lists that object's
        // components.
        GameObject* owner = static_cast<GameObject*>(ctx.map.at(from->gameObject()));
        owner->Attach(to);
    }
    for (auto& [from, to] : pairs) {
        const TypeInfo* info = from->typeInfo();
        // Runs after the whole map is filled, because a field may refer to an object that comes
        // later in the tree.
        for (const auto& f : info->fields) f.copy(to, from, ctx);
    }
    return root;
}

}  // namespace engine::detail
