#pragma once
// JSON for UiEvent fields: a list of bindings. Included by .cpp files that describe widgets.
#include "engine/core/FieldTraits.h"
#include "engine/ui/UiBinding.h"

namespace engine {

template <class... A>
struct FieldTraits<UiEvent<A...>> {
    static bool FromJson(UiEvent<A...>& v, const Json& j, LoadContext& ctx) {
        return FieldTraits<std::vector<UiBinding>>::FromJson(v.bindings, j, ctx);
    }
    // Template bindings are copied with targets remapped; code listeners belong to the original.
    static void Copy(UiEvent<A...>& d, const UiEvent<A...>& s, CopyContext& ctx) {
        FieldTraits<std::vector<UiBinding>>::Copy(d.bindings, s.bindings, ctx);
    }
};

}  // namespace engine
