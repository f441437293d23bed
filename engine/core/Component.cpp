/*
 * Runs the enable and disable side of a component's life and forwards routines, delayed calls and
 * calls by name to Routines, TypeRegistry and World. SetEnabled keeps OnEnable and OnDisable
 * paired through enabledCalled_ and runs hooks only while the object is active in the hierarchy.
 * Invoke is built on a labelled routine that waits and then goes through CallMethod, so a delayed
 * call and a direct one take the same guarded path.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

// The enabled flag is read and copied by the loader itself ("enabled" on any component).
void Component::Describe(Describer&) {}

const TypeInfo* Component::typeInfo() const {
    return TypeRegistry::Find(TypeName());
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
const std::string& Component::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool on) {
    if (on == enabled_ || !alive()) return;
    enabled_ = on;
    // The new flag is already stored; on an inactive object or during destruction it changes no
    // more than that.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (on && !enabledCalled_) {
        if (!awoken_) {
            // The flags here are set before their hooks run, so a hook that calls back into
            // SetEnabled sees the step as taken: disabling from within OnEnable runs OnDisable at
            // once.
            awoken_ = true;
            World::Guard(this, "Awake", [this] { Awake(); });
        }
        enabledCalled_ = true;
        World::Guard(this, "OnEnable", [this] { OnEnable(); });
        // Start is only queued, and a component that has already started is not queued again when
        // it is re-enabled.
        if (!started_) World::QueueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        World::Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && alive() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning(Str("StartRoutine on inactive '", gameObject_ ? gameObject_->Path() : "?", "' (",
                              TypeName(), ") is ignored"));
        return {};
    }
    return Routines::Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& h) {
    Routines::Stop(h);
}
void Component::StopAllRoutines() {
    Routines::StopAll(this);
}

namespace {
// The method name is taken by value because the coroutine outlives the Invoke call that created
// it; a view of the caller's text could dangle after the wait.
Routine InvokeLater(Component* self, std::string method, float delay) {
    co_await WaitForSeconds(delay);
    if (!self->CallMethod(method))
        Debug::LogError(Str("Invoke: ", self->TypeName(), " on '", self->gameObject()->Path(),
                            "' has no method '", method, "'"));
}
}  // namespace

void Component::Invoke(std::string_view method, float delay) {
    // Checked up front so that a wrong name is reported at the call and not after the delay.
    if (!typeInfo() || !typeInfo()->FindMethod(method)) {
        Debug::LogError(Str("Invoke: ", TypeName(), " has no method '", method, "'"));
        return;
    }
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning(Str("Invoke of '", method, "' on inactive '",
                              gameObject_ ? gameObject_->Path() : "?", "' (", TypeName(), ") is ignored"));
        return;
    }
    // CancelInvoke and IsInvoking rebuild this "invoke:" label to find the routine, so the prefix
    // must be the same in all three.
    Routines::Start(this, InvokeLater(this, std::string(method), delay), "invoke:" + std::string(method));
}

void Component::CancelInvoke() {
    Routines::StopLabelled(this, "");
}
void Component::CancelInvoke(std::string_view method) {
    Routines::StopLabelled(this, "invoke:" + std::string(method));
}
bool Component::IsInvoking(std::string_view method) const {
    return Routines::HasLabelled(this, "invoke:" + std::string(method));
}

// True means the method was found and handed to the guard, not that it finished without an
// exception.
bool Component::CallMethod(std::string_view method, const Value& arg) {
    const TypeInfo* info = typeInfo();
    if (!info) return false;
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return false;
    // One captured pointer: the guard's std::function keeps it without allocating.
    const struct {
        Component* self;
        const MethodInfo* m;
        const Value* arg;
    } call{this, m, &arg};
    World::Guard(this, m->name.c_str(), [c = &call] { c->m->invoke(c->self, *c->arg); });
    return true;
}

}  // namespace engine
