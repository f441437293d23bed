#pragma once
// Callback types. A callback field holds one listener or none; several listeners use engine::Event.
#include <functional>
#include <string>
#include <utility>

namespace engine {
class GameObject;
}

namespace Rotmarch {

enum class LevelTarget : int;  // defined with the level objective

using NoneParamDelegate = std::function<void()>;
using IntParamDelegate = std::function<void(int)>;
using FloatParamDelegate = std::function<void(float)>;
using BoolParamDelagate = std::function<void(bool)>;
using StringParamDelegate = std::function<void(const std::string&)>;
using UICallBack = std::function<void(const std::string& num, bool needAction)>;
// Called with the reporting spawner's own object.
using OnAllEnemyDie = std::function<void(engine::GameObject*)>;
using SetLevelType = std::function<void(LevelTarget)>;

// Calls a callback field; an empty field does nothing.
template <class Fn, class... Args>
void InvokeCallback(const Fn& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace Rotmarch
