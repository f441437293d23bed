/*
 * Defines one null function pointer per entry of the header's list, then fills them in list order
 * by name lookup, stopping at the first lookup that returns null.
 */
#include "engine/render/detail/GLFunctions.h"

#include <SDL.h>

namespace engine::gl {

#define ROTMARCH_GL_DEFINE(type, name) type name = nullptr;
ROTMARCH_GL_FUNCTIONS(ROTMARCH_GL_DEFINE)
#undef ROTMARCH_GL_DEFINE

bool Load(const char** missing) {
// Pointers set before a failure keep their values, so a false return leaves the table partly
// filled.
#define ROTMARCH_GL_LOAD(type, name)                                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));              \
    if (!name) {                                                                   \
        if (missing) *missing = "gl" #name;                                        \
        return false;                                                              \
    }
    ROTMARCH_GL_FUNCTIONS(ROTMARCH_GL_LOAD)
#undef ROTMARCH_GL_LOAD
    return true;
}

}  // namespace engine::gl
