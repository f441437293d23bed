/*
 * Stores values of mixed kinds as std::any and converts them when they are read. The typed getters
 * go through Find, which treats an absent key and an empty value alike, so both lead to the
 * getter's default. The bool and number getters then try text first and finally an exact type
 * match. GetString works the other way, turning the kinds it knows into text.
 */
#include "legacy2d/PropUtils.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/NumberParse.h"

namespace legacy2d {

namespace {
using GameObjectRef = engine::Ref<engine::GameObject>;

// Matches std::string exactly. A stored const char* gives null here and is handled separately in
// GetString.
const std::string* TextOf(const std::any& v) {
    if (const auto* s = std::any_cast<std::string>(&v)) return s;
    return nullptr;
}

// Being noreturn lets the getters call this at the end of a branch without returning a value
// afterwards.
[[noreturn]] void ParseError(const std::string& key, const std::string& text, const char* type) {
    throw std::invalid_argument("property '" + key + "': \"" + text + "\" is not a " + type);
}

template <class T>
std::string NumberText(T v) {
    // to_chars ignores the locale and writes no terminating zero, so the string is built from the
    // range it reports. Floating-point values get the shortest text that reads back to the same
    // value: 0.1f gives "0.1".
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Equal lengths are checked first, which keeps b[i] in range below. Only the letters A to Z
    // are folded, independent of the locale.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

void PropUtils::SetProp(const std::string& key, std::any value) {
    m_Props[key] = std::move(value);
}

void PropUtils::SetProp(const std::string& key, engine::GameObject* obj) {
    // A null object is stored as an empty value, not removed: Has still reports the key and Count
    // still includes it, while the typed getters see no value.
    m_Props[key] = obj ? std::any(GameObjectRef(obj)) : std::any();
}

std::any PropUtils::GetObject(const std::string& key) const {
    auto it = m_Props.find(key);
    return it == m_Props.end() ? std::any() : it->second;
}

void PropUtils::RemoveProp(const std::string& key) {
    m_Props.erase(key);
}

void PropUtils::RemoveProps(const std::vector<std::string>* keys) {
    if (!keys) return;
    // Keys that are not in the bag are ignored by erase.
    for (const auto& k : *keys) m_Props.erase(k);
}

void PropUtils::Clear() {
    m_Props.clear();
}

// The result points into the map, so it must not be used after its entry is removed or the bag is
// cleared.
const std::any* PropUtils::Find(const std::string& key) const {
    auto it = m_Props.find(key);
    if (it == m_Props.end() || !it->second.has_value()) return nullptr;
    return &it->second;
}

bool PropUtils::GetBool(const std::string& key) const {
    const std::any* v = Find(key);
    if (!v) return false;
    if (const std::string* s = TextOf(*v)) {
        const std::string_view t = engine::TrimWhiteSpace(*s);
        // Text such as " TRUE " is accepted, while "1" or "yes" ends in ParseError.
        if (EqualsNoCase(t, "true")) return true;
        if (EqualsNoCase(t, "false")) return false;
        ParseError(key, *s, "boolean");
    }
    return std::any_cast<bool>(*v);
}

float PropUtils::GetFloat(const std::string& key, float ret) const {
    const std::any* v = Find(key);
    if (!v) return ret;
    if (const std::string* s = TextOf(*v)) {
        // Always "." as the decimal point: the text comes from data, not from the user's locale.
        float f = 0;
        if (!engine::ParseFloat(*s, f)) ParseError(key, *s, "number");
        return f;
    }
    // The kind must be exactly float: std::any converts nothing, so a stored int or double throws
    // here. GetInt and GetLong are just as strict, so an int is not readable through GetLong.
    return std::any_cast<float>(*v);
}

int PropUtils::GetInt(const std::string& key, int ret) const {
    const std::any* v = Find(key);
    if (!v) return ret;
    if (const std::string* s = TextOf(*v)) {
        int i = 0;
        if (!engine::ParseInt(*s, i)) ParseError(key, *s, "whole number");
        return i;
    }
    return std::any_cast<int>(*v);
}

int64_t PropUtils::GetLong(const std::string& key, int64_t ret) const {
    const std::any* v = Find(key);
    if (!v) return ret;
    if (const std::string* s = TextOf(*v)) {
        const std::string_view t = engine::TrimWhiteSpace(*s);
        int64_t i = 0;
        const char* first = t.data();
        // from_chars does not accept a leading plus sign, so it is stepped over first.
        if (!t.empty() && t.front() == '+') ++first;
        auto r = std::from_chars(first, t.data() + t.size(), i);
        // The parse must consume the whole trimmed text: "12x" stops at the x and is refused. A
        // number beyond 64 bits sets r.ec and is refused too.
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
            ParseError(key, *s, "whole number");
        return i;
    }
    return std::any_cast<int64_t>(*v);
}

std::string PropUtils::GetString(const std::string& key) const {
    const std::any* v = Find(key);
    if (!v) return {};
    if (const std::string* s = TextOf(*v)) return *s;
    // A stored C string may itself be null, which reads as empty text.
    if (const auto* c = std::any_cast<const char*>(v)) return *c ? *c : "";
    // The order of these tests does not affect the result, since a value matches just one exact
    // type. GetBool reads both words back because it ignores case.
    if (const auto* b = std::any_cast<bool>(v)) return *b ? "True" : "False";
    if (const auto* i = std::any_cast<int>(v)) return NumberText(*i);
    if (const auto* l = std::any_cast<int64_t>(v)) return NumberText(*l);
    if (const auto* f = std::any_cast<float>(v)) return NumberText(*f);
    if (const auto* d = std::any_cast<double>(v)) return NumberText(*d);
    // The weak handle gives null once the object is destroyed, and the name then reads as empty.
    if (const auto* o = std::any_cast<GameObjectRef>(v)) return o->get() ? o->get()->name() : std::string();
    // Other kinds, such as vectors, give empty text instead of throwing.
    return {};
}

engine::vec2 PropUtils::GetV2(const std::string& key) const {
    const std::any* v = Find(key);
    // Text is not parsed for vectors: a stored string throws std::bad_any_cast, as does a vec3
    // read through GetV2.
    return v ? std::any_cast<engine::vec2>(*v) : engine::vec2(0);
}

engine::vec3 PropUtils::GetV3(const std::string& key) const {
    const std::any* v = Find(key);
    return v ? std::any_cast<engine::vec3>(*v) : engine::vec3(0);
}

engine::GameObject* PropUtils::GetGameObject(const std::string& key) const {
    const std::any* v = Find(key);
    if (!v) return nullptr;
    // The pointer form of any_cast yields null on another kind, so this getter does not throw on a
    // mismatch.
    if (const auto* o = std::any_cast<GameObjectRef>(v)) return o->get();
    return nullptr;
}

}  // namespace legacy2d
