#pragma once
// Component types register their name, a factory, their editor-set fields and their methods
// callable by name. The asset loader sets fields by name from JSON; Instantiate copies them.
//
//   class Spinner : public engine::Component {
//       ENGINE_COMPONENT(Spinner)
//   public:
//       float speed = 45;
//       std::vector<engine::Ref<engine::GameObject>> targets;
//       void OnGoPressed(int index);
//       static void Describe(engine::Describer& d);
//   };
//   // in Spinner.cpp, which includes "engine/core/FieldTraits.h":
//   ENGINE_REGISTER_COMPONENT(Spinner)
//   void Spinner::Describe(engine::Describer& d) {
//       engine::Component::Describe(d);   // or the Describe of the component it derives from
//       d.Field("speed", &Spinner::speed);
//       d.Field("targets", &Spinner::targets);
//       d.Method("OnGoPressed", &Spinner::OnGoPressed);
//   }
//
// Plain nested structs get the same treatment with a static Describe(engine::Describer&) of their
// own (Field only). Enums convert from their names with ENGINE_ENUM next to the enum.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class GameObject;
class Asset;

// Where a load is, for one clear log line per problem: file, object, field.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string field;
    GameObject* root = nullptr;       // the template root, or null for a scene (paths start at a root)
    std::vector<GameObject*> roots;   // scene roots when loading a scene
    GameObject* tree = nullptr;       // the root object of the node being read
    std::vector<std::function<void()>> deferred;  // reference fixups run once the tree exists
    int errors = 0;

    void Error(std::string_view message);
    // "file: object 'a/b', field 'Type.field': ", the start of a line about the current place.
    std::string Where() const;
    void ErrorAt(std::string_view object, std::string_view field, std::string_view message);
    // Resolves a path written in data: "." is the template root, "a/b" a descendant of the root
    // (templates) or a root object and its descendants (scenes). Null when nothing matches.
    GameObject* ResolvePath(std::string_view path) const;
    // As above; in a scene a path that names no root object is then tried inside the given tree
    // (the root object holding the field), as it would be in a template.
    GameObject* ResolvePath(std::string_view path, const GameObject* fieldTree) const;
};

// Maps the objects and components of a copied tree to their copies.
struct CopyContext {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    T* Remap(T* p) const {
        if (!p) return p;
        auto it = map.find(static_cast<const Object*>(p));
        return it == map.end() ? p : static_cast<T*>(it->second);
    }
};

// Field conversion, one specialisation per field kind (see FieldTraits.h).
template <class T, class Enable = void>
struct FieldTraits;

struct FieldInfo {
    std::string name;
    std::function<bool(void* obj, const Json& j, LoadContext& ctx)> fromJson;
    std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Component* self, const Value& arg)> invoke;
};

class Describer {
public:
    template <class C, class M>
    void Field(const char* name, M C::*member);

    template <class C, class... A>
    void Method(const char* name, void (C::*fn)(A...));

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
};

struct TypeInfo {
    std::string name;
    std::function<Component*()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

class TypeRegistry {
public:
    static void Register(std::string name, std::function<Component*()> create,
                         const std::function<void(Describer&)>& describe);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
};

// Struct descriptions, cached per type.
template <class S>
const std::vector<FieldInfo>& StructFields() {
    static const std::vector<FieldInfo> fields = [] {
        Describer d;
        S::Describe(d);
        return d.fields;
    }();
    return fields;
}

namespace detail {
template <class C>
C* CastObject(void* obj) {
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<C*>(static_cast<Component*>(obj));
    else
        return static_cast<C*>(obj);
}
template <class C>
const C* CastObject(const void* obj) {
    if constexpr (std::is_base_of_v<Component, C>)
        return static_cast<const C*>(static_cast<const Component*>(obj));
    else
        return static_cast<const C*>(obj);
}

template <class A>
std::decay_t<A> ConvertArg(const Value& v);

template <class T>
struct Registrar {
    explicit Registrar(const char* name) {
        TypeRegistry::Register(
            name, []() -> Component* { return new T(); }, [](Describer& d) { T::Describe(d); });
    }
};
}  // namespace detail

template <class C, class M>
void Describer::Field(const char* name, M C::*member) {
    FieldInfo f;
    f.name = name;
    f.fromJson = [member](void* obj, const Json& j, LoadContext& ctx) {
        return FieldTraits<M>::FromJson(detail::CastObject<C>(obj)->*member, j, ctx);
    };
    f.copy = [member](void* dst, const void* src, CopyContext& ctx) {
        FieldTraits<M>::Copy(detail::CastObject<C>(dst)->*member, detail::CastObject<C>(src)->*member, ctx);
    };
    fields.push_back(std::move(f));
}

template <class C, class... A>
void Describer::Method(const char* name, void (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(A);
    m.invoke = [fn](Component* self, const Value& arg) {
        C* c = static_cast<C*>(self);
        if constexpr (sizeof...(A) == 0) {
            (void)arg;
            (c->*fn)();
        } else {
            (c->*fn)(detail::ConvertArg<A...>(arg));
        }
    };
    methods.push_back(std::move(m));
}

}  // namespace engine

// The part both declaring macros share: the type's name and the hooks it overrides (a member
// named as T's own differs in type from Component's empty one).
#define ENGINE_DETAIL_COMPONENT_NAME_AND_HOOKS(T)                                                \
public:                                                                                          \
    static constexpr const char* StaticTypeName() { return #T; }                                 \
    const char* TypeName() const override { return #T; }                                         \
    std::uint8_t DeclaredHooks() const override {                                                \
        using C = ::engine::Component;                                                           \
        using Hook = void (C::*)();                                                              \
        using Contact = void (C::*)(::engine::Collider*);                                        \
        constexpr int own =                                                                      \
            (std::is_same_v<decltype(&T::Update), Hook> ? 0 : C::kHookUpdate) |                  \
            (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : C::kHookLateUpdate) |          \
            (std::is_same_v<decltype(&T::OnGUI), Hook> ? 0 : C::kHookOnGUI) |                    \
            (std::is_same_v<decltype(&T::OnTriggerEnter), Contact> ? 0 : C::kHookTriggerEnter) | \
            (std::is_same_v<decltype(&T::OnTriggerStay), Contact> ? 0 : C::kHookTriggerStay) |   \
            (std::is_same_v<decltype(&T::OnTriggerExit), Contact> ? 0 : C::kHookTriggerExit);    \
        return ::engine::detail::HooksOf<T>(this, static_cast<std::uint8_t>(own));               \
    }

// Inside a component class body: the registered type name.
#define ENGINE_COMPONENT(T)                                   \
    ENGINE_DETAIL_COMPONENT_NAME_AND_HOOKS(T)                 \
    bool IsKindOf(std::string_view typeName) const override { \
        return typeName == #T;                                \
    }                                                         \
                                                              \
private:

// As ENGINE_COMPONENT, for a component deriving from another registered component B: a lookup by
// B's name (GameObject::GetComponent(typeName)) finds it too.
#define ENGINE_COMPONENT_DERIVED(T, B)                              \
    ENGINE_DETAIL_COMPONENT_NAME_AND_HOOKS(T)                       \
    bool IsKindOf(std::string_view typeName) const override {       \
        return typeName == #T || B::IsKindOf(typeName);             \
    }                                                               \
                                                                    \
private:

// In the component's .cpp, at namespace scope.
#define ENGINE_REGISTER_COMPONENT(T) \
    static const ::engine::detail::Registrar<T> engine_registrar_##T(#T);

// Next to an enum, in the enum's namespace: ENGINE_ENUM(Space, {"World", Space::World}, ...)
#define ENGINE_ENUM(E, ...)                                                                 \
    inline const std::vector<std::pair<std::string_view, E>>& EngineEnumEntries(E*) {       \
        static const std::vector<std::pair<std::string_view, E>> entries{__VA_ARGS__};      \
        return entries;                                                                     \
    }
