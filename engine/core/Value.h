#pragma once
// The argument of a call by name: animation events, Invoke, SendMessage, UI bindings, host
// messages. A method registered with one parameter converts the value to its parameter type.
#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

struct Value {
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(Object* o) : v(Ref<Object>(o)) {}

    bool empty() const { return v.index() == 0; }
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    Object* AsObject() const;
    std::string Describe() const;  // for log lines
};

}  // namespace engine
