#pragma once
// A material: one of the engine's few shaders, chosen by name, and its properties. Shader names
// from the game's data ("iPhone/AlphaBlend_Color", "Mobile/Particles/Additive", ...) map onto the
// engine's shaders; an unknown name logs one line and draws lit.
//
// The colour drawn is the product of the colour properties that are set ("_Color", "_MainColor",
// "_TintColor"; white when unset) with "_Alpha" (1 when unset) multiplying its alpha, times the main
// texture ("_MainTex", with offset and scale).
//
// Files: assets/materials/<Name>.json
//   {"shader": "Unlit/Color", "color": [1,0,0,1], "colors": {"_TintColor": [1,1,1,0.5]},
//    "floats": {"_Alpha": 1}, "mainTexture": "Crosshair", "mainTextureOffset": [0,0],
//    "mainTextureScale": [1,1], "renderQueue": 3000}
// Materials are compared by identity (pointer); a renderer's material() makes its own copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind {
    Lit,            // ambient + one directional + a few point lights, textured
    Unlit,          // colour x texture, opaque
    UnlitAlpha,     // colour x texture, alpha blended, no depth write
    Additive,       // colour x texture added, no depth write
    VertexColor2D,  // texture x vertex colour, alpha blended, no depth test or write (2D toolkit quads)
};

// The engine shader for a shader name; known is false (and the result Lit) when nothing matches.
ShaderKind ShaderKindForName(std::string_view name, bool* known = nullptr);
const char* ShaderKindName(ShaderKind kind);

class Material : public Asset {
public:
    explicit Material(std::string_view shaderName = "Lit");
    // A copy with the same shader and properties (a renderer's own instance).
    static std::shared_ptr<Material> Clone(const Material& source);
    // Loads assets/materials/<name>.json; null and one log line when the file is broken.
    static std::shared_ptr<Material> LoadFile(const std::filesystem::path& file, const std::string& name);

    const std::string& shaderName() const { return shaderName_; }
    ShaderKind shader() const { return shader_; }
    // Swaps the shader by name (logs one line for an unknown name, then draws lit).
    void SetShader(std::string_view name);

    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;  // white when unset
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;  // 0 when unset ("_Alpha": 1)
    bool HasProperty(std::string_view property) const;

    // "_MainTex".
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    vec2 mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(vec2 o) { mainTextureOffset_ = o; }
    vec2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(vec2 s) { mainTextureScale_ = s; }
    void SetTextureOffset(std::string_view property, vec2 o);
    vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, vec2 s);
    vec2 GetTextureScale(std::string_view property) const;

    // Opaque 2000, transparent 3000 by default; higher queues draw later.
    int renderQueue() const;
    void SetRenderQueue(int q) { renderQueue_ = q; }

    // What the shaders use: the colour properties multiplied, with "_Alpha".
    Color EffectiveColor() const;

private:
    std::string shaderName_;
    ShaderKind shader_ = ShaderKind::Lit;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::shared_ptr<Texture> mainTexture_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    vec2 mainTextureOffset_{0}, mainTextureScale_{1};
    int renderQueue_ = -1;
};

}  // namespace engine
