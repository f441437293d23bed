/*
 * Keeps a process-wide table from type name to a behaviour's factory and fields, and makes new
 * instances from a prototype. Registration runs a class's describe callback once and stores the
 * merged field list; Find then hands out pointers into the table, and Clone uses the stored
 * factory and field copiers.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <algorithm>
#include <map>

#include "engine/core/FieldTraits.h"

namespace engine {

StateMachineBehaviour::~StateMachineBehaviour() = default;
void StateMachineBehaviour::OnStateEnter(Animator*, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator*, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator*, const AnimatorStateInfo&, int) {}

namespace {
// Built on first use, so registrars running during static initialisation find a constructed map
// whatever the link order.
std::map<std::string, BehaviourInfo, std::less<>>& behaviourTypes() {
    static std::map<std::string, BehaviourInfo, std::less<>> t;
    return t;
}
}  // namespace

const FieldInfo* BehaviourInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

StateMachineBehaviour* BehaviourInfo::Clone(const StateMachineBehaviour& prototype) const {
    StateMachineBehaviour* b = create();
    CopyContext ctx;
    // Fields that were never described keep the values the factory gave them.
    for (const auto& f : fields) f.copy(static_cast<void*>(b), static_cast<const void*>(&prototype), ctx);
    return b;
}

void BehaviourRegistry::Register(std::string name, std::function<StateMachineBehaviour*()> create,
                                 const std::function<void(Describer&)>& describe) {
    Describer d;
    describe(d);
    BehaviourInfo info;
    info.name = name;
    info.create = std::move(create);
    // A subclass describing a field again replaces the base's entry.
    for (auto& f : d.fields) {
        // Replacement keeps the base's position: base fields a, b and a redescribed a stay in the
        // order a, b.
        auto it =
            std::find_if(info.fields.begin(), info.fields.end(), [&](auto& x) { return x.name == f.name; });
        if (it != info.fields.end())
            *it = std::move(f);
        else
            info.fields.push_back(std::move(f));
    }
    auto& t = behaviourTypes();
    if (t.count(name)) std::fprintf(stderr, "state behaviour type %s registered twice\n", name.c_str());
    // The later registration wins. Map nodes do not move, so pointers from Find stay valid as more
    // types are added.
    t[name] = std::move(info);
}

const BehaviourInfo* BehaviourRegistry::Find(std::string_view name) {
    auto& t = behaviourTypes();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
