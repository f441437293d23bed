/*
 * Supplies a FieldTraits specialisation per kind of field, chosen at compile time from the field's
 * type: FromJson parses one JSON value into it and Copy duplicates it for Instantiate. Vectors and
 * arrays recurse into the traits of their element type, and described structs hand their field
 * list to shared helpers. Plain values, templates and assets are stored at once, while path
 * references queue a fixup in ctx.deferred. When copying, object pointers pass through ctx.Remap;
 * assets and templates are assigned as they are.
 */
#pragma once
// How each kind of editor-set field is read from JSON and copied by Instantiate. Included by the
// .cpp files that define Describe functions. Each FromJson returns false after logging through
// ctx.Error when the value does not fit; the field then keeps its default.
//
// JSON forms: numbers and booleans as themselves; enums by name or number; vectors and colours as
// arrays ([x,y,z], [r,g,b,a]); quaternions as Euler degrees [x,y,z]; object references as a path
// ("Model/Bip001", "." for the template root; in a scene "Root/child" from a root object, or a
// path inside the field's own root object); component references as a path (the component of
// the field's type on that object) or {"path": "...", "component": "Type"}; templates and assets by
// name; arrays and lists as JSON arrays; nested structs as objects of their fields. null means none.
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Holds for arithmetic types, bool included, and for std::string. Enums are not arithmetic types
// and fall outside.
template <class T>
concept ScalarField = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

namespace detail {
std::string JsonKind(const Json& j);
bool ReadStructFields(const std::vector<FieldInfo>& fields, void* obj, const Json& j, LoadContext& ctx);
void CopyStructFields(const std::vector<FieldInfo>& fields, void* dst, const void* src, CopyContext& ctx);
Component* FindComponentByTypeName(GameObject* obj, std::string_view typeName);
// Resources::LoadTemplate without its own "not found" line: the caller logs one naming the field.
Template LoadTemplateQuietly(std::string_view name);
// A template or asset named here was read with problems: one line at this place, and the
// problems count as this file's (a level made of broken parts is broken).
void NoteBrokenPart(LoadContext& ctx, std::string_view kind, std::string_view name, int problems);
// With a count of zero nothing is logged and nothing is added to the file's problems.
inline void NoteBrokenTemplate(LoadContext& ctx, const Template& t, std::string_view name) {
    if (const int n = Resources::TemplateProblems(t)) NoteBrokenPart(ctx, "template", name, n);
}
}  // namespace detail

// Separate from the numeric traits because bool is an arithmetic type too. Whole numbers are
// accepted, 0 as false and others as true; 1.0 is a floating-point value in JSON and is refused.
template <>
struct FieldTraits<bool> {
    static bool FromJson(bool& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {
            v = j.get<long long>() != 0;
            return true;
        }
        ctx.Error("expected a boolean, got " + detail::JsonKind(j));
        return false;
    }
    static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

// Excluding bool keeps this from competing with the bool traits above.
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
    static bool FromJson(T& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number, got " + detail::JsonKind(j));
            return false;
        }
        if constexpr (std::is_integral_v<T>) {
            // The test is on how the number is written: 3 fits an integer field, 3.0 does not.
            // Floating-point fields take both.
            if (!j.is_number_integer()) {
                ctx.Error("expected a whole number, got " + j.dump());
                return false;
            }
            v = static_cast<T>(j.get<long long>());
        } else {
            v = static_cast<T>(j.get<double>());
        }
        return true;
    }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static bool FromJson(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            v = j.get<std::string>();
            return true;
        }
        // Null counts as the empty string, so it clears a default instead of being an error.
        if (j.is_null()) {
            v.clear();
            return true;
        }
        ctx.Error("expected a string, got " + detail::JsonKind(j));
        return false;
    }
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

// Holds when an EngineEnumEntries overload taking E* can be found. The pointer is a tag that picks
// the overload by type.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) { EngineEnumEntries(e); };

template <class E>
    requires std::is_enum_v<E>
struct FieldTraits<E> {
    static bool FromJson(E& v, const Json& j, LoadContext& ctx) {
        // A number does not go through the name table, so it also works for enums that have no
        // entries.
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<long long>());
            return true;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                // The null pointer only selects the table for E. Names must match exactly, upper
                // and lower case included.
                for (const auto& [name, value] : EngineEnumEntries(static_cast<E*>(nullptr)))
                    if (name == s) {
                        v = value;
                        return true;
                    }
                ctx.Error("unknown enum value \"" + s + "\"");
                return false;
            }
        }
        ctx.Error("expected an enum name or number, got " + detail::JsonKind(j));
        return false;
    }
    static void Copy(E& d, const E& s, CopyContext&) { d = s; }
};

// Reads minCount to N numbers into out. Elements past the end of the JSON array are not written:
// with N = 4 and minCount = 3, three numbers leave out[3] as the caller set it.
template <int N>
bool ReadFloats(float* out, const Json& j, LoadContext& ctx, int minCount = N) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N) {
        ctx.Error("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected numbers in " + j.dump());
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

template <>
struct FieldTraits<vec2> {
    // Passing &v.x as an array relies on the components lying side by side in memory, here and in
    // the larger vectors.
    static bool FromJson(vec2& v, const Json& j, LoadContext& ctx) { return ReadFloats<2>(&v.x, j, ctx); }
    static void Copy(vec2& d, const vec2& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<vec3> {
    static bool FromJson(vec3& v, const Json& j, LoadContext& ctx) { return ReadFloats<3>(&v.x, j, ctx); }
    static void Copy(vec3& d, const vec3& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<vec4> {
    static bool FromJson(vec4& v, const Json& j, LoadContext& ctx) { return ReadFloats<4>(&v.x, j, ctx); }
    static void Copy(vec4& d, const vec4& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
    // [r,g,b] or [r,g,b,a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool FromJson(Color& v, const Json& j, LoadContext& ctx);
    static void Copy(Color& d, const Color& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<quat> {
    static bool FromJson(quat& v, const Json& j, LoadContext& ctx) {
        // The angles go into a local first, so a bad array leaves the rotation as it was.
        vec3 e{0};
        if (!ReadFloats<3>(&e.x, j, ctx)) return false;
        v = Quat::Euler(e);
        return true;
    }
    static void Copy(quat& d, const quat& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Value> {
    static bool FromJson(Value& v, const Json& j, LoadContext& ctx);
    static void Copy(Value& d, const Value& s, CopyContext& ctx) {
        d = s;
        // The plain assignment still refers to the source's object. An object held inside a Value
        // therefore needs the same remapping that a Ref field gets.
        if (auto* o = std::get_if<Ref<Object>>(&d.v)) *o = ctx.Remap(o->get());
    }
};

template <>
struct FieldTraits<Template> {
    static bool FromJson(Template& v, const Json& j, LoadContext& ctx) {
        // Null gives an empty template and is no error, unlike a name that cannot be found.
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a template name, got " + detail::JsonKind(j));
            return false;
        }
        v = detail::LoadTemplateQuietly(j.get<std::string>());
        if (!v) {
            ctx.Error("missing template \"" + j.get<std::string>() + "\"");
            return false;
        }
        // A template that was read with problems is still kept and the field counts as read; the
        // problems are reported and counted separately.
        detail::NoteBrokenTemplate(ctx, v, j.get<std::string>());
        return true;
    }
    static void Copy(Template& d, const Template& s, CopyContext&) { d = s; }
};

// References to objects and components: resolved once the whole tree exists.
template <class T>
struct FieldTraits<Ref<T>> {
    // Takes a path string, an object with "template", or an object with "path" and an optional
    // "component". If an object has both "template" and "path", the template wins. For a path,
    // true means only that the form was right: whether it matches anything is found out in the
    // deferred step, which reports through ErrorAt.
    static bool FromJson(Ref<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        std::string path, component;
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("template") && j["template"].is_string()) {
            // A template root held in an object field.
            if constexpr (std::is_same_v<T, GameObject>) {
                Template t = detail::LoadTemplateQuietly(j["template"].get<std::string>());
                if (!t) {
                    ctx.Error("missing template \"" + j["template"].get<std::string>() + "\"");
                    return false;
                }
                detail::NoteBrokenTemplate(ctx, t, j["template"].get<std::string>());
                // No fixup is needed here, because the template's own tree is already built.
                v = t.root();
                return true;
            } else {
                ctx.Error("a template can only be held by an object reference");
                return false;
            }
        } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
            path = j["path"].get<std::string>();
            if (j.contains("component") && j["component"].is_string()) component = j["component"].get<std::string>();
        } else {
            ctx.Error("expected a reference path, got " + detail::JsonKind(j));
            return false;
        }
        // Copied now because ctx moves on to other fields before the fixup runs; a late error must
        // still name this object and field.
        const std::string where = ctx.objectPath, field = ctx.field;
        const GameObject* tree = ctx.tree;
        // The fixup holds v and ctx by reference. The field's storage must not move, and the
        // context must stay alive, until the deferred list has run.
        ctx.deferred.push_back([&v, path, component, where, field, tree, &ctx] {
            GameObject* target = ctx.ResolvePath(path, tree);
            if (!target) {
                ctx.ErrorAt(where, field, "reference \"" + path + "\" matches no object");
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                v = target;
            } else {
                // A named component is looked up by type name and then cast, so one of an
                // unrelated type ends as null and gets the same error as a missing one. Without a
                // name, GetComponent picks by the field's type.
                T* c = nullptr;
                if (!component.empty())
                    c = dynamic_cast<T*>(detail::FindComponentByTypeName(target, component));
                else
                    c = target->template GetComponent<T>();
                if (!c) {
                    ctx.ErrorAt(where, field,
                                "object \"" + path + "\" has no component of the field's type" +
                                    (component.empty() ? std::string() : " " + component));
                    return;
                }
                v = c;
            }
        });
        return true;
    }
    // The reference is remapped rather than copied straight, since the source may point into the
    // tree that is being duplicated.
    static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) { d = ctx.Remap(s.get()); }
};

// Assets held by shared pointer: loaded by name.
template <class A>
    requires std::is_base_of_v<Asset, A>
struct FieldTraits<std::shared_ptr<A>> {
    static bool FromJson(std::shared_ptr<A>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected an asset name, got " + detail::JsonKind(j));
            return false;
        }
        // Compared after a failed load: a changed count means the loader has already written a
        // line, so the failure is counted without a second message. The count is per thread, so
        // lines from other threads do not disturb it.
        const unsigned long linesBefore = Debug::linesWritten();
        v = Resources::Load<A>(j.get<std::string>());
        if (!v) {
            // A loader that said why already named the place (see ReadComponentFields).
            if (Debug::linesWritten() == linesBefore)
                ctx.Error("missing asset \"" + j.get<std::string>() + "\"");
            else
                ++ctx.errors;
            return false;
        }
        // An asset that loaded with problems is still used; its problems are added to this file's.
        if (v->loadProblems) detail::NoteBrokenPart(ctx, "asset", j.get<std::string>(), v->loadProblems);
        return true;
    }
    static void Copy(std::shared_ptr<A>& d, const std::shared_ptr<A>& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool FromJson(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return true;
        }
        if (!j.is_array()) {
            ctx.Error("expected an array, got " + detail::JsonKind(j));
            return false;
        }
        // Sized once: deferred reference fixups keep pointers to the elements.
        v.clear();
        // Elements start value-initialised, so one that fails to parse keeps its type's default
        // and the later ones stay at their own index.
        v.resize(j.size());
        bool ok = true;
        // The loop overwrites ctx.field to make messages exact: the third item of "drops" reports
        // as "drops[2]", and nested lists add a further index. The saved name is put back for
        // whatever the caller reads next.
        const std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            // The &= does not stop at the first failure, so the remaining elements are still read
            // and each bad one is reported.
            ok &= FieldTraits<T>::FromJson(v[i], j[i], ctx);
        }
        ctx.field = field;
        return ok;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        // Elements are copied through their traits and not by vector assignment, so that
        // references inside them are remapped.
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
    }
};

// Fixed arrays keep their length; a longer JSON array is an error, a shorter one fills the front.
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static bool FromJson(std::array<T, N>& v, const Json& j, LoadContext& ctx) {
        // Null is refused here, unlike for a vector, because a fixed array cannot be emptied. With
        // N = 4 and two items given, slots 2 and 3 keep their defaults.
        if (!j.is_array() || j.size() > N) {
            ctx.Error("expected an array of at most " + std::to_string(N) + " items, got " +
                      (j.is_array() ? std::to_string(j.size()) + " items" : detail::JsonKind(j)));
            return false;
        }
        bool ok = true;
        const std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            ok &= FieldTraits<T>::FromJson(v[i], j[i], ctx);
        }
        ctx.field = field;
        return ok;
    }
    static void Copy(std::array<T, N>& d, const std::array<T, N>& s, CopyContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
    }
};

// Plain structs with a static Describe(Describer&).
template <class S>
    requires(std::is_class_v<S> && requires(Describer& d) { S::Describe(d); } && !std::is_base_of_v<Component, S>)
struct FieldTraits<S> {
    // The struct is passed on as an untyped pointer, so the field list and the address must belong
    // to the same S. Components are kept out by the constraint above even though they may have a
    // Describe too.
    static bool FromJson(S& v, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object of fields, got " + detail::JsonKind(j));
            return false;
        }
        return detail::ReadStructFields(StructFields<S>(), &v, j, ctx);
    }
    static void Copy(S& d, const S& s, CopyContext& ctx) { detail::CopyStructFields(StructFields<S>(), &d, &s, ctx); }
};

namespace detail {
// Turns a Value into what a parameter of type A needs. The type is decayed first, so a const
// std::string& parameter is served by a std::string returned by value.
template <class A>
std::decay_t<A> ConvertArg(const Value& v) {
    using D = std::decay_t<A>;
    // Enums travel as their integer value. Pointers are cast dynamically, so an object of an
    // unrelated type reaches the method as null. The failing assertion depends on D, so it fires
    // only when an unsupported type is actually used.
    if constexpr (std::is_same_v<D, int>)
        return v.AsInt();
    else if constexpr (std::is_same_v<D, float>)
        return v.AsFloat();
    else if constexpr (std::is_same_v<D, bool>)
        return v.AsBool();
    else if constexpr (std::is_same_v<D, std::string>)
        return v.AsString();
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(v.AsInt());
    else if constexpr (std::is_pointer_v<D>)
        return dynamic_cast<D>(v.AsObject());
    else
        static_assert(sizeof(D) == 0, "unsupported parameter type for a method called by name");
}
}  // namespace detail

}  // namespace engine
