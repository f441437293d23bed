/*
 * Keeps one list of OpenGL functions, as pairs of pointer type and short name, and expands it
 * wherever something must be done for each of them. Here it becomes extern declarations; the
 * source file expands the same list into the definitions and into the lookups of Load, so the
 * three cannot drift apart. The pointers are globals that start as nullptr, so Load has to succeed
 * with a context current before anything is called through them.
 */
#pragma once
// The OpenGL 3.3 core functions the backend uses, loaded through SDL_GL_GetProcAddress once a
// context exists. Only the backend includes this.
#include <GL/glcorearb.h>

// X is a macro taking (type, name), applied once per function with nothing between the entries.
// Names leave out the gl prefix because Load adds it: X(PFNGLCLEARPROC, Clear) looks up "glClear"
// and stores the result in engine::gl::Clear. The type must be the one glcorearb.h gives that same
// function, since Load uses reinterpret_cast and the compiler cannot check the pair. One new line
// here declares, defines and loads a function, but also makes it required: Load returns false when
// its lookup gives null. Each line except the last needs its closing backslash, or the list ends
// there.
#define ROTMARCH_GL_FUNCTIONS(X)                                   \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                             \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                             \
    X(PFNGLFINISHPROC, Finish)                                     \
    X(PFNGLFLUSHPROC, Flush)                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                     \
    X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)           \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                     \
    X(PFNGLVERTEXATTRIB3FPROC, VertexAttrib3f)                     \
    X(PFNGLVERTEXATTRIB2FPROC, VertexAttrib2f)                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)

namespace engine::gl {

// With extern this only declares, so several sources can include the header; the one definition of
// each pointer comes from ROTMARCH_GL_DEFINE. The semicolon is part of the macro because the list
// supplies none.
#define ROTMARCH_GL_DECLARE(type, name) extern type name;
// The first entry becomes "extern PFNGLGETSTRINGPROC GetString;". Expanding inside engine::gl
// keeps short names such as Clear, Enable and Flush out of the global namespace.
ROTMARCH_GL_FUNCTIONS(ROTMARCH_GL_DECLARE)
#undef ROTMARCH_GL_DECLARE

// Loads every function above from the current context; false (naming the first missing one in
// missing) when one cannot be found.
bool Load(const char** missing);

}  // namespace engine::gl
