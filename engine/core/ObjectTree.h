#pragma once
// Object trees from JSON and copies of trees (used by Resources and SceneManager).
#include "engine/core/FieldTraits.h"

namespace engine::detail {

// Builds a loose tree (in no scene, nothing awoken) from one object node. Null when the node
// itself is unusable; problems inside it are logged through ctx and skipped.
GameObject* BuildObjectTree(const Json& node, LoadContext& ctx, bool asTemplate);
// Runs the reference fixups collected while building.
void ResolveDeferred(LoadContext& ctx);
// Copies a tree (components and their registered fields, references remapped into the copy).
GameObject* CloneTree(const GameObject* src, bool asTemplate);

}  // namespace engine::detail
