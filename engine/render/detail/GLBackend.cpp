// The OpenGL 3.3 core backend (shaders kept to what GLES 3.0 also accepts).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Window.h"
#include "engine/render/detail/GLFunctions.h"
#include "engine/render/detail/GpuTrash.h"
#include "engine/render/detail/PointLights.h"
#include "engine/render/detail/SceneBackend.h"

namespace engine::detail {

namespace {
using namespace engine::gl;

// The light both vertex shaders give a lit vertex: ambient, the sun, and up to four point lights.
// Compiled in front of each of them.
const char* kLightingShader = R"(#version 330 core
uniform int u_lit;
uniform vec3 u_ambient;
uniform vec3 u_dirDir;
uniform vec3 u_dirColor;
uniform int u_pointCount;
uniform vec4 u_pointPos[4];
uniform vec3 u_pointColor[4];
vec3 Lighting(vec3 n, vec3 wp) {
    vec3 light = u_ambient + u_dirColor * max(dot(n, -u_dirDir), 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_pointCount) break;
        vec3 d = u_pointPos[i].xyz - wp;
        float dist = length(d);
        float att = clamp(1.0 - dist / u_pointPos[i].w, 0.0, 1.0);
        light += u_pointColor[i] * att * att * max(dot(n, d / max(dist, 0.0001)), 0.0);
    }
    return light;
}
)";

// Has no #version line of its own: Compile puts kLightingShader in front, which carries it, and
// GLSL wants it first. u_texST holds the texture scale in xy and the offset in zw, so u = 0.5 with
// scale 2 and offset 0.25 samples at 1.25. An unlit draw gets a light of 1, which leaves the
// fragment's colour as it is.
const char* kVertexShader = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform mat3 u_normalMat;
uniform vec4 u_texST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_light;
void main() {
    gl_Position = u_mvp * vec4(a_pos, 1.0);
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    v_color = a_color;
    v_light = u_lit == 1 ? Lighting(normalize(u_normalMat * a_normal), (u_model * vec4(a_pos, 1.0)).xyz) : vec3(1.0);
}
)";

// Light scales only the colour; alpha passes through, so a dark surface is as opaque as a bright
// one.
const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_light;
uniform sampler2D u_tex;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * u_color * v_color;
    o_color = vec4(c.rgb * v_light, c.a);
}
)";

// Meshes are drawn instanced (one instance when alone): each instance brings its matrices and
// colour, worked out on the CPU exactly as single draws did, so a batch draws the same pixels.
const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_mvp;
layout(location = 8) in mat4 i_model;
layout(location = 12) in mat3 i_normalMat;
layout(location = 15) in vec4 i_color;
uniform vec4 u_texST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_light;
flat out vec4 v_tint;
void main() {
    gl_Position = i_mvp * vec4(a_pos, 1.0);
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    v_color = a_color;
    v_tint = i_color;
    v_light = u_lit == 1 ? Lighting(normalize(i_normalMat * a_normal), (i_model * vec4(a_pos, 1.0)).xyz) : vec3(1.0);
}
)";

// The tint arrives with the instance and not as a uniform, so one draw call can hold objects of
// different colours. It is flat because all vertices of an instance carry the same value.
const char* kMeshFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec3 v_light;
flat in vec4 v_tint;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_tint * v_color;
    o_color = vec4(c.rgb * v_light, c.a);
}
)";

// Per instance: mvp, model (4 columns each), normal matrix (3 columns), colour.
constexpr int kInstanceFloats = 16 + 16 + 9 + 4;
// Locations 0 to 3 belong to the mesh's own vertices. A matrix takes one location per column, so
// the instance data fills 4 to 15, the last of the 16 that OpenGL 3.3 guarantees.
constexpr GLuint kInstanceFirstAttribute = 4;

// Numbers the contexts from 1, so the 0 a new texture carries as its gpuContext does not match a
// live one.
int g_contextCounter = 0;

// A buffer for data drawn once: written front to back through unsynchronised maps (nothing queued
// reads the part not yet written), and when full its storage is orphaned (the driver frees the old
// one once the draws that read it are done). It grows only for a write larger than all of it.
struct StreamRing {
    // In bytes, like the two counters below: room for 7281 stream vertices of 36 bytes.
    static constexpr size_t kMinCapacity = 256 * 1024;
    size_t capacity = 0;
    size_t used = 0;

    // Copies the bytes into the buffer bound to target; returns their byte offset (a multiple of align).
    size_t Write(GLenum target, const void* data, size_t bytes, size_t align) {
        // Rounds up to the next multiple of align: with used = 100 and align = 36 the write starts
        // at 108. Align need not be a power of two.
        size_t at = (used + align - 1) / align * align;
        if (capacity == 0 || at + bytes > capacity) {
            // When the buffer is merely full this loop does not run, and the call below swaps in
            // fresh storage of the same size. A write of 300000 bytes into a 262144-byte ring
            // doubles it once, to 524288.
            while (capacity < std::max(bytes, kMinCapacity))
                capacity = capacity ? capacity * 2 : kMinCapacity;
            BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
            at = 0;
        }
        void* dst =
            MapBufferRange(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                           GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        // Mapping can fail; the copy through BufferSubData then puts the same bytes in the same
        // place, so callers need not know which way was taken.
        if (dst) {
            std::memcpy(dst, data, bytes);
            UnmapBuffer(target);
        } else {
            BufferSubData(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
        }
        // Everything before this mark may still be read by queued draws, so the next write must
        // start at or after it.
        used = at + bytes;
        return at;
    }
    // A new context's buffer has no storage yet.
    void Reset() { capacity = used = 0; }
};

// Nine floats, 36 bytes, with no normal. The byte offsets 0, 12 and 20 that Init gives the
// attributes must follow any change to this layout.
struct StreamVertex {
    float pos[3];
    float uv[2];
    float color[4];
};

// Draws through two programs: program_ for vertices built on the CPU (particles, lines, UI, GUI),
// which end in DrawStream, and meshProgram_ for meshes, which end in DrawInstances. BeginFrame
// records the frame size that DrawGUI and ReadPixels use, and BeginCamera the matrix, axes and sun
// that scene draws use, so both come before the draws that depend on them. verts_, idx_ and
// instanceData_ are scratch space refilled for each draw. Draws assume clockwise front faces and a
// disabled scissor test on entry, so whatever changes these puts them back.
class GLBackend final : public SceneBackend {
public:
    GLBackend(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    // Loads the GL functions before anything calls one, then builds both programs, looks up their
    // uniforms and lays out the stream vertex array. Returns false once a function is missing or a
    // program fails to build. The context id is published only near the end, when all of that has
    // worked.
    bool Init() {
        const char* missing = nullptr;
        if (!gl::Load(&missing)) {
            Debug::LogError(Str("OpenGL function ", missing, " is missing"));
            return false;
        }
        program_ = BuildProgram(kVertexShader, kFragmentShader);
        meshProgram_ = BuildProgram(kMeshVertexShader, kMeshFragmentShader);
        if (!program_ || !meshProgram_) return false;
        // Fills each program's table in the order of the names below, which must match the kMvp to
        // kColor enum. A name the program does not use gets -1, and GL ignores writes to location
        // -1. That is why shared code may set u_color even on the mesh program, which has no such
        // uniform.
        for (auto [program, locations] :
             {std::pair{program_, &streamLoc_}, std::pair{meshProgram_, &meshLoc_}}) {
            UseProgram(program);
            size_t i = 0;
            for (const char* n :
                 {"u_mvp", "u_model", "u_normalMat", "u_texST", "u_lit", "u_ambient", "u_dirDir",
                  "u_dirColor", "u_pointCount", "u_pointPos", "u_pointColor", "u_tex", "u_color"})
                (*locations)[i++] = GetUniformLocation(program, n);
            // Points the sampler at texture unit 0, the one BindTexture2D activates. Uniform1i
            // writes to the program in use, so UseProgram has to come first.
            Uniform1i((*locations)[kTex], 0);
        }
        // The loop called UseProgram directly and left the mesh program bound; going through Use
        // brings currentProgram_ and loc_ back in step with GL.
        Use(program_);
        GenBuffers(1, &instanceVbo_);
        GenVertexArrays(1, &streamVao_);
        GenBuffers(1, &streamVbo_);
        GenBuffers(1, &streamIbo_);
        // The vertex array must be bound before the element buffer, because that binding is stored
        // in the vertex array. DrawStream relies on it and never binds streamIbo_ itself.
        BindVertexArray(streamVao_);
        BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
        EnableVertexAttribArray(0);
        VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(0));
        // Location 1, the normal, stays disabled here; DrawStream supplies a constant for it.
        EnableVertexAttribArray(2);
        VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(12));
        EnableVertexAttribArray(3);
        VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(20));
        BindVertexArray(0);
        const char* driver = SDL_GetCurrentVideoDriver();
        // An unknown driver counts as one with a real swap. The result decides whether Present has
        // to wait for the GPU itself.
        swapFlushes_ =
            !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
        // A new number makes the ids held by textures and meshes from an earlier context stale, so
        // each is created and uploaded again at its next use.
        contextId_ = ++g_contextCounter;
        CurrentGpuContext() = contextId_;
        Debug::Log(Str("OpenGL: ", reinterpret_cast<const char*>(GetString(GL_RENDERER)), ", ",
                       reinterpret_cast<const char*>(GetString(GL_VERSION))));
        return true;
    }

    bool isNull() const override { return false; }
    int pixelWidth() const override { return Window::width(); }
    int pixelHeight() const override { return Window::height(); }

    // Ends in reverse order of creation: GL objects while the context still exists, then the
    // context, the window and the video subsystem. A second call returns at once because context_
    // is null by then.
    void Shutdown() override {
        if (!context_) return;
        EmptyTrash();
        DeleteProgram(program_);
        DeleteProgram(meshProgram_);
        DeleteBuffers(1, &instanceVbo_);
        DeleteBuffers(1, &streamVbo_);
        DeleteBuffers(1, &streamIbo_);
        DeleteVertexArrays(1, &streamVao_);
        // From here on a texture's destructor finds no matching context and queues nothing, so no
        // id of this context reaches a later one.
        CurrentGpuContext() = 0;
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        // Cleared before the window is destroyed, so Window::exists() does not vouch for a dead
        // handle.
        Window::Set(nullptr);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Frees what was queued since the last frame, takes the current drawable size and sets the
    // state the draws start from. The size is fixed here for the frame, so a resize shows up at
    // the next BeginFrame.
    void BeginFrame() override {
        EmptyTrash();
        width_ = Window::width();
        height_ = Window::height();
        if (width_ != Device::screenWidth() || height_ != Device::screenHeight())
            Device::SetScreenSize(width_, height_);
        // Clear obeys the scissor rectangle and the depth mask. Without turning the one off and
        // the other on, leftovers from the last frame could keep part of the screen or all of the
        // depth buffer from being cleared.
        Disable(GL_SCISSOR_TEST);
        Viewport(0, 0, width_, height_);
        DepthMask(GL_TRUE);
        ClearColor(0, 0, 0, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FrontFace(GL_CW);
        CullFace(GL_BACK);
        // Forgets the cached program so that the next line really binds it, even if the GL binding
        // was changed between frames.
        currentProgram_ = 0;
        Use(program_);
    }

    // Clears the camera's part of the screen as its flags ask, then caches what the following
    // draws need from the camera. Scene draws read these fields and not the camera they are
    // handed, so this must run before them.
    void BeginCamera(const Camera& cam) override {
        const Rect r = cam.pixelRect();
        const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
        const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
        Viewport(x, y, w, h);
        // Clear ignores the viewport, so the scissor test is what keeps one camera from wiping
        // another's rectangle.
        Enable(GL_SCISSOR_TEST);
        Scissor(x, y, w, h);
        // Transparent draws leave depth writes off, which would turn the depth clear below into
        // nothing.
        DepthMask(GL_TRUE);
        switch (cam.clearFlags) {
            // No sky is drawn here; Skybox fills with the background colour just as SolidColor
            // does.
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor: {
                const Color c = cam.backgroundColor;
                ClearColor(c.r, c.g, c.b, 1);
                Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            // Keeps the colours already drawn, so this camera's objects land on top of the earlier
            // picture.
            case CameraClearFlags::Depth:
                Clear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        Disable(GL_SCISSOR_TEST);
        viewProj_ = cam.viewProjectionMatrix();
        eye_ = cam.transform()->position();
        camRight_ = cam.transform()->right();
        camUp_ = cam.transform()->up();
        PickDirectionalLight();
    }

    // Picks the drawing path from the renderer's actual type. A type that matches none of the
    // three draws nothing.
    void DrawRenderer(const Renderer& r, const Camera& cam) override {
        if (const auto* m = dynamic_cast<const MeshRenderer*>(&r))
            DrawMesh(*m, cam);
        else if (const auto* p = dynamic_cast<const ParticleSystem*>(&r))
            DrawParticles(*p);
        else if (const auto* l = dynamic_cast<const LineRenderer*>(&r))
            DrawLine(*l, cam);
    }

    // Draws one mesh without BeginCamera, so it takes the matrix, eye and sun from the camera
    // itself. It neither clears nor moves the viewport, and the values it stores stay in place for
    // the draws after it. The camera axes are not refreshed, which is enough because meshes do not
    // use them.
    void DrawMeshRenderer(const MeshRenderer& r, const Camera& cam) override {
        viewProj_ = cam.viewProjectionMatrix();
        eye_ = cam.transform()->position();
        PickDirectionalLight();
        Use(program_);
        DrawMesh(r, cam);
    }

    // Gives each segment two vertices of its own, so neighbouring segments can differ in colour.
    // Uses the matrix of the last camera set, not the parameter. Lines are hidden by nearer
    // objects but write no depth, so they hide nothing drawn later.
    void DrawWorldLines(const std::vector<LineSegment>& lines, const Camera&) override {
        verts_.clear();
        idx_.clear();
        for (const auto& l : lines) {
            idx_.push_back(static_cast<uint32_t>(verts_.size()));
            verts_.push_back(SV(l.from, {0, 0}, l.color));
            idx_.push_back(static_cast<uint32_t>(verts_.size()));
            verts_.push_back(SV(l.to, {0, 0}, l.color));
        }
        stats_.lineSegments += static_cast<int>(lines.size());
        StreamState st;
        st.blend = BlendMode::Alpha;
        st.depthTest = true;
        st.depthWrite = false;
        DrawStream(viewProj_, nullptr, Color::White(), st, GL_LINES);
    }

    // Copies the batch into the scratch vectors because DrawStream shifts the indices in place;
    // the caller's arrays stay as they were. An empty batch is still counted in uiBatches.
    void DrawUI(const UIBatch& b) override {
        ++stats_.uiBatches;
        if (!b.vertices || !b.indices || b.indexCount == 0) return;
        verts_.resize(b.vertexCount);
        for (size_t i = 0; i < b.vertexCount; ++i)
            verts_[i] = SV(b.vertices[i].position, b.vertices[i].uv, b.vertices[i].color);
        idx_.assign(b.indices, b.indices + b.indexCount);
        StreamState st;
        st.blend = b.blend;
        st.depthTest = b.depthTest;
        st.depthWrite = false;
        st.scissor = b.scissor;
        st.scissorRect = b.scissorRect;
        Use(program_);
        DrawStream(b.matrix, b.texture, Color::White(), st, GL_TRIANGLES);
    }

    // Draws each rectangle as its own quad and draw call, since each call can bring its own
    // texture. Goes over the whole window, so the viewport a camera left behind is replaced first.
    void DrawGUI(const std::vector<GUI::DrawCall>& calls) override {
        if (calls.empty()) return;
        Viewport(0, 0, width_, height_);
        // Top-left origin pixels, y down.
        const mat4 m =
            glm::ortho(0.f, static_cast<float>(width_), static_cast<float>(height_), 0.f, -1.f, 1.f);
        StreamState st;
        st.blend = BlendMode::Alpha;
        Use(program_);
        for (const auto& c : calls) {
            verts_.clear();
            idx_.clear();
            const Rect& r = c.rect;
            // The texture's top row at the rectangle's top.
            verts_.push_back(SV({r.x, r.y, 0}, {0, 1}, c.color));
            verts_.push_back(SV({r.x + r.width, r.y, 0}, {1, 1}, c.color));
            verts_.push_back(SV({r.x + r.width, r.y + r.height, 0}, {1, 0}, c.color));
            verts_.push_back(SV({r.x, r.y + r.height, 0}, {0, 0}, c.color));
            // Set again for every rectangle, because DrawStream adds the vertices' ring position
            // to the indices.
            idx_ = {0, 1, 2, 0, 2, 3};
            DrawStream(m, c.texture, Color::White(), st, GL_TRIANGLES);
            ++stats_.guiDraws;
        }
    }

    // Returns the frame as RGBA8 with the top row first and puts its size in w and h; a frame
    // without area gives an empty vector. It must run before Present, as the back buffer's
    // contents are undefined after a swap.
    std::vector<uint8_t> ReadPixels(int& w, int& h) override {
        w = width_;
        h = height_;
        std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        if (rows.empty()) return rows;
        Finish();
        PixelStorei(GL_PACK_ALIGNMENT, 1);
        ReadBuffer(GL_BACK);
        gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL reads bottom row first; image files want the top row first.
        std::vector<uint8_t> out(rows.size());
        // Rows change places end for end: with h = 3, output row 0 comes from GL row 2, row 1
        // stays, and row 2 comes from row 0.
        const size_t stride = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * stride,
                        rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride);
        // Blending also changes the framebuffer's alpha, so the picture is made opaque; otherwise
        // it could look see-through where something transparent was drawn.
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
        return out;
    }

    void Present() override {
        SDL_GL_SwapWindow(window_);
        // Without a real swap (the offscreen driver) nothing ends the frame's queue, and the driver
        // keeps every frame's commands and buffers until something waits on them.
        if (!swapFlushes_) Finish();
    }

private:
    // Indexes into streamLoc_ and meshLoc_. The order is the order of the name list in Init, so a
    // new uniform goes in the same place in both, before kUniformCount, which sizes the arrays.
    enum {
        kMvp,
        kModel,
        kNormalMat,
        kTexST,
        kLit,
        kAmbient,
        kDirDir,
        kDirColor,
        kPointCount,
        kPointPos,
        kPointColor,
        kTex,
        kColor,
        kUniformCount
    };

    struct StreamState {
        BlendMode blend = BlendMode::Alpha;
        bool depthTest = false;
        bool depthWrite = false;
        bool cull = false;
        bool scissor = false;
        // Handed to GL as it is, so it is in framebuffer pixels counted from the bottom-left
        // corner. Read only when scissor is set.
        ScissorRect scissorRect;
    };

    static StreamVertex SV(vec3 p, vec2 uv, Color c) {
        return {{p.x, p.y, p.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }

    // Returns the shader, or 0 after logging the compiler's message. Only vertex shaders get the
    // lighting source in front; fragment sources bring their own #version line.
    GLuint Compile(GLenum type, const char* src) {
        GLuint s = CreateShader(type);
        // A vertex shader comes after the lighting it calls.
        const char* sources[] = {kLightingShader, src};
        if (type == GL_VERTEX_SHADER)
            ShaderSource(s, 2, sources, nullptr);
        else
            ShaderSource(s, 1, &src, nullptr);
        CompileShader(s);
        GLint ok = 0;
        GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            // Holds at most 1023 characters of the message; GL cuts a longer one and ends it with
            // a zero.
            char log[1024] = {};
            GetShaderInfoLog(s, sizeof log, nullptr, log);
            Debug::LogError(Str("Shader does not compile: ", log));
            DeleteShader(s);
            return 0;
        }
        return s;
    }

    // Compiles and links a pair of sources; 0 means that a step failed, with the reason already
    // logged.
    GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
        GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        if (!vs || !fs) return 0;
        GLuint p = CreateProgram();
        AttachShader(p, vs);
        AttachShader(p, fs);
        LinkProgram(p);
        // An attached shader is only marked here and goes away together with the program, so
        // deleting it now does not harm the link.
        DeleteShader(vs);
        DeleteShader(fs);
        GLint ok = 0;
        GetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            GetProgramInfoLog(p, sizeof log, nullptr, log);
            Debug::LogError(Str("Shader program does not link: ", log));
            DeleteProgram(p);
            return 0;
        }
        return p;
    }

    // Deletes the GL objects whose owners are gone. Needs this context current, so it runs at the
    // start of a frame and in Shutdown before the context ends.
    void EmptyTrash() {
        auto& t = Trash();
        if (!t.textures.empty()) DeleteTextures(static_cast<GLsizei>(t.textures.size()), t.textures.data());
        if (!t.buffers.empty()) DeleteBuffers(static_cast<GLsizei>(t.buffers.size()), t.buffers.data());
        if (!t.vertexArrays.empty())
            DeleteVertexArrays(static_cast<GLsizei>(t.vertexArrays.size()), t.vertexArrays.data());
        // The lists must be emptied, because GL hands deleted names out again and a second delete
        // would hit a new object.
        t = {};
    }

    // Binds the texture to unit 0, first creating or refreshing its GL copy if needed. A null or
    // zero-sized texture is replaced by the white one, so the shader's product keeps just the
    // vertex and material colours. The handle fields are mutable, which lets this work on a const
    // texture.
    void BindTexture2D(const Texture* tex) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0) tex = Texture::White().get();
        ActiveTexture(GL_TEXTURE0);
        // The id belongs to another context and may name something else in this one, so it is
        // forgotten, not deleted. Version 0 then forces an upload, since a texture's own version
        // starts at 1.
        if (tex->gpuContext != contextId_) {
            tex->gpuId = 0;
            tex->gpuVersion = 0;
        }
        if (!tex->gpuId) {
            GenTextures(1, &tex->gpuId);
            tex->gpuContext = contextId_;
        }
        BindTexture(GL_TEXTURE_2D, tex->gpuId);
        // Pixels, filter and wrap mode go to GL together and only when the version has moved. A
        // change of filterMode or wrapMode on an uploaded texture therefore shows after the next
        // Apply or Resize.
        if (tex->gpuVersion != tex->version()) {
            // Uploaded bottom row first, so v = 0 is the bottom of the image.
            const size_t stride = static_cast<size_t>(tex->width()) * 4;
            flipped_.resize(tex->rgba().size());
            for (int y = 0; y < tex->height(); ++y)
                std::memcpy(flipped_.data() + static_cast<size_t>(y) * stride,
                            tex->rgba().data() + static_cast<size_t>(tex->height() - 1 - y) * stride, stride);
            PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       flipped_.data());
            const GLint filter = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            const GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            tex->gpuVersion = tex->version();
        }
    }

    // Makes the mesh's buffers on first use, refills them when its version has changed, and leaves
    // its vertex array bound. DrawInstances counts on that binding for both the attributes and the
    // indices.
    void UploadMesh(const Mesh& m) {
        if (m.gpuContext != contextId_) {
            m.gpuVao = m.gpuVbo = m.gpuIbo = 0;
            m.gpuVersion = 0;
        }
        if (!m.gpuVao) {
            GenVertexArrays(1, &m.gpuVao);
            GenBuffers(1, &m.gpuVbo);
            GenBuffers(1, &m.gpuIbo);
            m.gpuContext = contextId_;
            BindVertexArray(m.gpuVao);
            BindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
            BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
            // Twelve floats, 48 bytes a vertex: position at byte 0, normal at 12, uv at 24 and
            // colour at 32. The array v further down writes them in the same order.
            const GLsizei stride = 12 * sizeof(float);
            EnableVertexAttribArray(0);
            VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            EnableVertexAttribArray(1);
            VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
            EnableVertexAttribArray(2);
            VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
            EnableVertexAttribArray(3);
            VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
            // The instance attributes point into the instance ring at each draw.
            for (GLuint a = kInstanceFirstAttribute; a < kInstanceFirstAttribute + 12; ++a) {
                EnableVertexAttribArray(a);
                // Divisor 1 moves these attributes on once per instance and not once per vertex.
                VertexAttribDivisor(a, 1);
            }
        }
        // Bound even when nothing needs uploading, for the draw that follows. The index upload
        // below depends on it too, since the element buffer is the one stored in this vertex
        // array.
        BindVertexArray(m.gpuVao);
        if (m.gpuVersion == m.version()) return;
        const size_t n = m.vertices().size();
        meshData_.resize(n * 12);
        for (size_t i = 0; i < n; ++i) {
            float* d = &meshData_[i * 12];
            const vec3 p = m.vertices()[i];
            // Normals, uvs and colours may be shorter than the positions; the missing ones become
            // an upward normal, uv 0 and white.
            const vec3 nn = i < m.normals().size() ? m.normals()[i] : vec3(0, 1, 0);
            const vec2 uv = i < m.uv().size() ? m.uv()[i] : vec2(0);
            const Color c = i < m.colors().size() ? m.colors()[i] : Color::White();
            const float v[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
            std::memcpy(d, v, sizeof v);
        }
        BindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshData_.size() * sizeof(float)),
                   meshData_.data(), GL_DYNAMIC_DRAW);
        // Joins the triangles of all submeshes into one index buffer, in order. DrawMesh finds a
        // submesh by adding up the counts before it, so the two must walk them the same way.
        idx_.clear();
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& t = m.GetTriangles(s);
            idx_.insert(idx_.end(), t.begin(), t.end());
        }
        BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx_.size() * sizeof(uint32_t)),
                   idx_.data(), GL_DYNAMIC_DRAW);
        m.gpuVersion = m.version();
    }

    // Sets blending and depth together so no draw inherits them from the one before. Alpha mixes
    // by source alpha, so 0.25 gives a quarter of the new colour and three quarters of the old;
    // Additive adds the scaled colour to all of the old one. With the depth test off GL writes no
    // depth either, whatever depthWrite says.
    void ApplyBlend(BlendMode blend, bool depthTest, bool depthWrite) {
        switch (blend) {
            case BlendMode::Opaque:
                Disable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                Enable(GL_BLEND);
                BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                Enable(GL_BLEND);
                BlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
        }
        if (depthTest) {
            Enable(GL_DEPTH_TEST);
            // Equal depth passes, so a surface drawn again at the same place shows over the first.
            DepthFunc(GL_LEQUAL);
        } else {
            Disable(GL_DEPTH_TEST);
        }
        DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    }

    // Sets texture, tiling, lighting switch and fixed state for one material. The program must
    // already be chosen with Use, since loc_ and the uniform calls refer to the current one. In
    // the mesh program the colour write goes nowhere, because the tint comes from the instance
    // data.
    void ApplyMaterial(const Material& mat, bool lit) {
        const Color c = mat.EffectiveColor();
        Uniform4f(loc_[kColor], c.r, c.g, c.b, c.a);
        const vec2 s = mat.mainTextureScale(), o = mat.mainTextureOffset();
        Uniform4f(loc_[kTexST], s.x, s.y, o.x, o.y);
        Uniform1i(loc_[kLit], lit ? 1 : 0);
        BindTexture2D(mat.mainTexture().get());
        switch (mat.shader()) {
            case ShaderKind::Lit:
            case ShaderKind::Unlit:
                ApplyBlend(BlendMode::Opaque, true, true);
                Enable(GL_CULL_FACE);
                break;
            // Tests depth without writing it, so a transparent surface is hidden by nearer solid
            // ones but does not block what is drawn after it.
            case ShaderKind::UnlitAlpha:
                ApplyBlend(BlendMode::Alpha, true, false);
                Enable(GL_CULL_FACE);
                break;
            case ShaderKind::Additive:
                ApplyBlend(BlendMode::Additive, true, false);
                Disable(GL_CULL_FACE);
                break;
            // Ignores depth altogether, so the order of drawing alone decides what is in front.
            case ShaderKind::VertexColor2D:
                ApplyBlend(BlendMode::Alpha, false, false);
                Disable(GL_CULL_FACE);
                break;
        }
    }

    // Takes the brightest enabled directional light as the sun; of two equally bright ones the
    // first in the list stays. Starting from -1 lets even a light of intensity 0 be picked. With
    // none, the colour stays black and the direction has no effect.
    void PickDirectionalLight() {
        dirColor_ = vec3(0);
        dirDir_ = vec3(0, -1, 0);
        float best = -1;
        for (const Light* l : Light::active()) {
            if (l->lightType != LightType::Directional || !l->isActiveAndEnabled()) continue;
            if (l->intensity > best) {
                best = l->intensity;
                dirColor_ = vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
                dirDir_ = l->transform()->forward();
            }
        }
    }

    // Uploads ambient, sun and the point lights nearest to center into the program in use, so Use
    // must come first. The lights are chosen once for the whole draw, not per vertex. The two
    // arrays hold four lights, the size of the shader's arrays, and these limits have to change
    // together.
    void SetLights(vec3 center) {
        const Color a = Light::ambient();
        const float amb[3] = {a.r, a.g, a.b};
        Uniform3fv(loc_[kAmbient], 1, amb);
        Uniform3fv(loc_[kDirDir], 1, &dirDir_.x);
        Uniform3fv(loc_[kDirColor], 1, &dirColor_.x);
        const int n = NearestPointLights(center, points_, lightScratch_);
        float pos[16], col[12];
        for (int i = 0; i < n; ++i) {
            const vec3 p = points_[static_cast<size_t>(i)]->transform()->position();
            const Light* l = points_[static_cast<size_t>(i)];
            pos[i * 4] = p.x, pos[i * 4 + 1] = p.y, pos[i * 4 + 2] = p.z,
                    pos[i * 4 + 3] = std::max(l->range, 1e-3f);
            col[i * 3] = l->color.r * l->intensity, col[i * 3 + 1] = l->color.g * l->intensity,
                    col[i * 3 + 2] = l->color.b * l->intensity;
        }
        // Sent even when it is 0; otherwise the mesh would keep the point lights of the one drawn
        // before it.
        Uniform1i(loc_[kPointCount], n);
        if (n > 0) {
            Uniform4fv(loc_[kPointPos], n, pos);
            Uniform3fv(loc_[kPointColor], n, col);
        }
    }

    // Draws each submesh with its own material, as a batch of one instance. A renderer without a
    // mesh, or with a mesh without vertices, is skipped.
    void DrawMesh(const MeshRenderer& r, const Camera&) {
        const Mesh* mesh = r.mesh();
        if (!mesh || mesh->vertices().empty()) return;
        Use(meshProgram_);
        UploadMesh(*mesh);
        const mat4 model = r.transform()->localToWorldMatrix();
        const auto& mats = r.sharedMaterials();
        bool lightsSet = false;
        size_t offset = 0;
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const size_t count = mesh->GetTriangles(s).size();
            // Submeshes beyond the material list share its last entry: three submeshes with two
            // materials use 0, 1 and 1.
            const Material* mat = mats.empty()
                                      ? nullptr
                                      : mats[std::min<size_t>(static_cast<size_t>(s), mats.size() - 1)].get();
            if (!mat) mat = &MissingMaterial();
            if (count > 0) {
                const bool lit = mat->shader() == ShaderKind::Lit;
                // Lights depend on the object's position, the fourth column of its matrix, and not
                // on the submesh. They are looked up once, and only if some submesh is lit.
                if (lit && !lightsSet) {
                    SetLights(vec3(model[3]));
                    lightsSet = true;
                }
                instanceData_.clear();
                AddInstance(model, mat->EffectiveColor());
                // A negative determinant means the transform mirrors the mesh, as a scale of (-1,
                // 1, 1) does with its determinant of -1.
                DrawInstances(*mat, lit, glm::determinant(mat3(model)) < 0, offset, count, 1);
            }
            // Counts indices, not bytes, following the order in which UploadMesh joined the
            // submeshes.
            offset += count;
        }
        // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
        BindVertexArray(0);
    }

    // Draws the first submesh of one mesh n times in a single call. Needs at least one renderer, a
    // mesh on the first and a first material on each. Mesh, lights, mirroring and all of the
    // material but its colour are taken from the first entry, so the batch must agree on them;
    // matrix and colour are per instance.
    void DrawMeshInstances(const MeshRenderer* const* renderers, const mat4* models, size_t n,
                           const Camera&) override {
        const Mesh& mesh = *renderers[0]->mesh();
        const Material& mat = *renderers[0]->sharedMaterials().front();
        Use(meshProgram_);
        UploadMesh(mesh);
        const bool lit = mat.shader() == ShaderKind::Lit;
        if (lit) SetLights(vec3(models[0][3]));
        instanceData_.clear();
        for (size_t i = 0; i < n; ++i)
            AddInstance(models[i], renderers[i]->sharedMaterials().front()->EffectiveColor());
        DrawInstances(mat, lit, glm::determinant(mat3(models[0])) < 0, 0, mesh.GetTriangles(0).size(), n);
        BindVertexArray(0);
    }

    // Appends one instance as 45 floats: mvp at 0, model at 16, normal matrix at 32 and colour at
    // 41, the offsets DrawInstances gives the attributes. Uses viewProj_, so the camera must be
    // set first.
    void AddInstance(const mat4& model, Color color) {
        const mat4 mvp = viewProj_ * model;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a
        // scale of (2, 1, 1) turns into (0.5, 1, 1) for normals. The shader normalises the result.
        const mat3 normalMat = glm::transpose(glm::inverse(mat3(model)));
        const size_t at = instanceData_.size();
        instanceData_.resize(at + kInstanceFloats);
        float* d = instanceData_.data() + at;
        std::memcpy(d, &mvp[0][0], 16 * sizeof(float));
        std::memcpy(d + 16, &model[0][0], 16 * sizeof(float));
        std::memcpy(d + 32, &normalMat[0][0], 9 * sizeof(float));
        const float c[4] = {color.r, color.g, color.b, color.a};
        std::memcpy(d + 41, c, sizeof c);
    }

    // Draws indexCount indices from indexOffset of the bound mesh for the n instances in
    // instanceData_, with the look (all but the colour) of one material.
    void DrawInstances(const Material& look, bool lit, bool mirrored, size_t indexOffset, size_t indexCount,
                       size_t n) {
        // Must come before the pointers below, as VertexAttribPointer records the buffer bound at
        // that moment.
        BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        const size_t at =
            instanceRing_.Write(GL_ARRAY_BUFFER, instanceData_.data(), instanceData_.size() * sizeof(float),
                                static_cast<size_t>(stride));
        // Turns a float offset within an instance into a byte offset in the buffer. The data lands
        // in a new place at each write, which is why the pointers are set for every draw.
        const auto ptr = [at](size_t floats) { return reinterpret_cast<void*>(at + floats * sizeof(float)); };
        for (GLuint c = 0; c < 4; ++c) {
            VertexAttribPointer(kInstanceFirstAttribute + c, 4, GL_FLOAT, GL_FALSE, stride, ptr(c * 4));
            VertexAttribPointer(kInstanceFirstAttribute + 4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                ptr(16 + c * 4));
        }
        for (GLuint c = 0; c < 3; ++c)
            VertexAttribPointer(kInstanceFirstAttribute + 8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                ptr(32 + c * 3));
        VertexAttribPointer(kInstanceFirstAttribute + 11, 4, GL_FLOAT, GL_FALSE, stride, ptr(41));
        ApplyMaterial(look, lit);
        // Mirrored objects turn their triangles around.
        FrontFace(mirrored ? GL_CCW : GL_CW);
        DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(indexOffset * sizeof(uint32_t)),
                              static_cast<GLsizei>(n));
        // Put back because the other draws expect clockwise front faces.
        FrontFace(GL_CW);
        // meshDraws counts objects and drawCalls counts GL calls: ten instances of a 36-index cube
        // add 10, 1 and 120 triangles.
        stats_.meshDraws += static_cast<int>(n);
        ++stats_.meshDrawCalls;
        ++stats_.drawCalls;
        stats_.meshTriangles += static_cast<long long>(indexCount / 3 * n);
    }

    // Binds a program unless it is bound already, and points loc_ at its uniform table. Uniform
    // calls go through loc_, so a program bound any other way would be given the wrong locations.
    void Use(GLuint program) {
        if (program != currentProgram_) {
            UseProgram(program);
            currentProgram_ = program;
        }
        loc_ = program == meshProgram_ ? meshLoc_.data() : streamLoc_.data();
    }

    // Drawn where a renderer has no material: plainly wrong on purpose.
    static const Material& MissingMaterial() {
        static const Material m = [] {
            Material x("Unlit");
            x.name = "Missing";
            x.SetColor("_Color", {1, 0, 1, 1});
            return x;
        }();
        return m;
    }

    // Builds one quad per particle, spanned by the camera's right and up axes so that it faces the
    // viewer. Those axes come from the last BeginCamera.
    void DrawParticles(const ParticleSystem& ps) {
        if (ps.particles().empty()) return;
        verts_.clear();
        idx_.clear();
        for (const Particle& p : ps.particles()) {
            Color c = p.color;
            // Fades in a straight line over the particle's life: at age 3 of 4 a quarter of its
            // alpha is left.
            if (ps.fadeOut) c.a *= std::clamp(1 - p.age / p.lifetime, 0.f, 1.f);
            const vec3 rx = camRight_ * (p.size * 0.5f), uy = camUp_ * (p.size * 0.5f);
            const uint32_t b = static_cast<uint32_t>(verts_.size());
            verts_.push_back(SV(p.position - rx - uy, {0, 0}, c));
            verts_.push_back(SV(p.position - rx + uy, {0, 1}, c));
            verts_.push_back(SV(p.position + rx + uy, {1, 1}, c));
            verts_.push_back(SV(p.position + rx - uy, {1, 0}, c));
            // Two triangles that share a diagonal; for the second particle b is 4, which gives 4,
            // 5, 6 and 4, 6, 7.
            idx_.insert(idx_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        stats_.particleQuads += ps.particleCount();
        const auto mat = ps.sharedMaterial();
        StreamState st;
        // Without a material particles are additive; with one, any shader but Additive means alpha
        // blending. Depth is tested but not written, so the quads do not cut into each other.
        st.blend = mat && mat->shader() != ShaderKind::Additive ? BlendMode::Alpha : BlendMode::Additive;
        st.depthTest = true;
        const Texture* tex = mat && mat->mainTexture() ? mat->mainTexture().get() : SoftDot().get();
        DrawStream(viewProj_, tex, mat ? mat->EffectiveColor() : Color::White(), st, GL_TRIANGLES, mat.get());
    }

    // Untextured particles are soft round dots rather than squares.
    static const std::shared_ptr<Texture>& SoftDot() {
        static const std::shared_ptr<Texture> dot = [] {
            const int n = 32;
            auto t = std::make_shared<Texture>(n, n);
            t->name = "ParticleDot";
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Takes the pixel's centre and maps the image to -1..1, so x = 0 lies at
                    // -0.96875 and the dot is symmetrical.
                    const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                                dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                    const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                    // Doubling makes the inner half of the radius fully opaque and lets the outer
                    // half fade: at distance 0.75, a is 0.25 and the alpha 0.5.
                    t->SetPixel(x, y, {1, 1, 1, std::min(1.f, a * 2.f)});
                }
            t->Apply();
            return t;
        }();
        return dot;
    }

    // Turns the points into a flat ribbon that faces the eye, with two vertices per point and two
    // triangles per segment. Fewer than two points draw nothing, which also keeps n - 1 from being
    // 0 in the division below.
    void DrawLine(const LineRenderer& l, const Camera&) {
        l.GetWorldPositions(linePoints_);
        const std::vector<vec3>& pts = linePoints_;
        if (pts.size() < 2) return;
        verts_.clear();
        idx_.clear();
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            // Runs from 0 to 1 by point number, not by length, so width and colour change evenly
            // per point even when the spacing is uneven.
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // The direction at an inner point runs from its previous to its next neighbour, so
            // both segments share one edge there and the ribbon has no gap at bends. The end
            // points use their single segment.
            const vec3 along = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
            vec3 side = glm::cross(along, eye_ - pts[i]);
            // The cross product vanishes where the line points straight at the eye or the
            // neighbours coincide. Normalising it would divide by zero, so the camera's right axis
            // stands in.
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : camRight_;
            const float w = Mathf::Lerp(l.startWidth, l.endWidth, t) * 0.5f;
            const Color c = Color::Lerp(l.startColor, l.endColor, t);
            verts_.push_back(SV(pts[i] - side * w, {t, 0}, c));
            verts_.push_back(SV(pts[i] + side * w, {t, 1}, c));
            if (i + 1 < n) {
                // Point i owns vertices 2i and 2i + 1, so the segment from point 1 has b = 2 and
                // uses 2, 3, 5 and 2, 5, 4.
                const uint32_t b = static_cast<uint32_t>(i * 2);
                idx_.insert(idx_.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
            }
        }
        stats_.lineSegments += static_cast<int>(n - 1);
        const auto mat = l.sharedMaterial();
        StreamState st;
        // Here a missing material means alpha blending, unlike for particles; a missing texture
        // becomes white in BindTexture2D.
        st.blend = mat && mat->shader() == ShaderKind::Additive ? BlendMode::Additive : BlendMode::Alpha;
        st.depthTest = true;
        DrawStream(viewProj_, mat ? mat->mainTexture().get() : nullptr,
                   mat ? mat->EffectiveColor() : Color::White(), st, GL_TRIANGLES, mat.get());
    }

    // Copies verts_ and idx_ into the stream rings and draws them unlit, with matrix taking
    // positions straight to clip space. The indices are changed on the way, so callers refill idx_
    // before the next call. A material supplies only the texture tiling; blend and depth come from
    // st.
    void DrawStream(const mat4& matrix, const Texture* tex, Color color, const StreamState& st, GLenum mode,
                    const Material* mat = nullptr) {
        if (verts_.empty() || idx_.empty()) return;
        Use(program_);
        BindVertexArray(streamVao_);
        BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        const size_t vertexAt = streamVertices_.Write(
            GL_ARRAY_BUFFER, verts_.data(), verts_.size() * sizeof(StreamVertex), sizeof(StreamVertex));
        // The attributes read the ring from its start, so the indices carry the vertices' place in it.
        const uint32_t base = static_cast<uint32_t>(vertexAt / sizeof(StreamVertex));
        if (base != 0)
            for (uint32_t& i : idx_) i += base;
        // This target means the element buffer stored in streamVao_, so that vertex array has to
        // be bound by now.
        const size_t indexAt = streamIndices_.Write(GL_ELEMENT_ARRAY_BUFFER, idx_.data(),
                                                    idx_.size() * sizeof(uint32_t), sizeof(uint32_t));
        // Stream vertices have no normal; with location 1 disabled the shader reads this constant.
        VertexAttrib3f(1, 0, 1, 0);
        const mat4 id(1);
        UniformMatrix4fv(loc_[kMvp], 1, GL_FALSE, &matrix[0][0]);
        UniformMatrix4fv(loc_[kModel], 1, GL_FALSE, &id[0][0]);
        Uniform4f(loc_[kColor], color.r, color.g, color.b, color.a);
        const vec2 s = mat ? mat->mainTextureScale() : vec2(1), o = mat ? mat->mainTextureOffset() : vec2(0);
        Uniform4f(loc_[kTexST], s.x, s.y, o.x, o.y);
        Uniform1i(loc_[kLit], 0);
        BindTexture2D(tex);
        ApplyBlend(st.blend, st.depthTest, st.depthWrite);
        Disable(GL_CULL_FACE);
        if (st.scissor) {
            Enable(GL_SCISSOR_TEST);
            // GL rejects a negative width or height, so such a rectangle becomes an empty one that
            // draws nothing.
            Scissor(st.scissorRect.x, st.scissorRect.y, std::max(0, st.scissorRect.width),
                    std::max(0, st.scissorRect.height));
        }
        DrawElements(mode, static_cast<GLsizei>(idx_.size()), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(indexAt));
        ++stats_.drawCalls;
        // Turned off again so the rectangle does not clip later draws.
        if (st.scissor) Disable(GL_SCISSOR_TEST);
        BindVertexArray(0);
    }

    // The window and the context are handed over at construction; Shutdown destroys both.
    SDL_Window* window_;
    SDL_GLContext context_;
    int contextId_ = 0;
    GLuint program_ = 0, meshProgram_ = 0, currentProgram_ = 0;
    std::array<GLint, kUniformCount> streamLoc_{}, meshLoc_{};
    // Points into this object's own arrays, so a copied or moved backend would go on reading the
    // old one's table.
    const GLint* loc_ = streamLoc_.data();  // the current program's uniforms
    GLuint instanceVbo_ = 0;
    StreamRing instanceRing_;
    std::vector<float> instanceData_;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    StreamRing streamVertices_, streamIndices_;
    bool swapFlushes_ = true;
    // Shared by all drawing paths, and idx_ by UploadMesh as well, so nothing may be kept in them
    // across calls. Reusing them saves an allocation per draw.
    std::vector<StreamVertex> verts_;
    std::vector<uint32_t> idx_;
    std::vector<float> meshData_;
    std::vector<vec3> linePoints_;
    std::vector<uint8_t> flipped_;
    PointLightSet points_{};
    std::vector<const Light*> lightScratch_;
    int width_ = 0, height_ = 0;
    mat4 viewProj_{1};
    vec3 eye_{0}, camRight_{1, 0, 0}, camUp_{0, 1, 0};
    vec3 dirDir_{0, -1, 0}, dirColor_{0};
};
}  // namespace

// Brings up video, window and context in that order. Each failure here logs the reason, undoes the
// steps before it and returns null, so the caller must check the result.
std::unique_ptr<SceneBackend> CreateGLBackend(int width, int height, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(Str("No video: ", SDL_GetError()));
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high-DPI allowed the drawable can have more pixels than the size asked for, for example
    // 1600x1200 for an 800x600 window at double scale. The backend therefore takes its size from
    // Window and not from width and height.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Rotmarch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Debug::LogError(Str("No window: ", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Debug::LogError(Str("No OpenGL 3.3 context: ", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Asks for swaps in step with the display's refresh; if the driver refuses, drawing goes on
    // without it.
    SDL_GL_SetSwapInterval(1);
    Window::Set(window);
    // The handler captures nothing, so it holds no pointer to this backend or its window.
    Device::SetNeverSleepHandler([](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    auto backend = std::make_unique<GLBackend>(window, context);
    if (!backend->Init()) {
        backend->Shutdown();
        return nullptr;
    }
    return backend;
}

}  // namespace engine::detail
