/*
 * Converts the argument of a call by name into the type the receiver asks for. Each As function
 * tries its own type first, then those it can convert, and returns zero, false, empty or null when
 * nothing fits, so a caller cannot tell a failed conversion from a real zero.
 */
#include "engine/core/Value.h"

#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/Str.h"

namespace engine {

int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // Reads a leading number and ignores the rest: "12px" gives 12, "px" gives 0.
    if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
    return 0;
}
float Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
    if (auto* s = std::get_if<std::string>(&v)) return std::strtof(s->c_str(), nullptr);
    return 0;
}
bool Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0;
    // The match is exact, so "True" and "2" are both false.
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
    return false;
}
std::string Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return Str(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return {};
}
Object* Value::AsObject() const {
    if (auto* o = std::get_if<Ref<Object>>(&v)) return o->get();
    return nullptr;
}
std::string Value::Describe() const {
    if (empty()) return "(none)";
    // AsString gives an empty string for an object, hence the separate word.
    if (std::holds_alternative<Ref<Object>>(v)) return "(object)";
    return AsString();
}

}  // namespace engine
