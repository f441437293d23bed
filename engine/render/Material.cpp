/*
 * Maps shader names to the few kinds the engine draws, stores material properties by name and
 * builds materials from JSON files. Colours, floats and textures live in separate maps, except the
 * main texture with its offset and scale, which have their own members. Unset properties read as
 * neutral defaults, so the effective colour can multiply them without checking. Loading goes
 * through the same setters and gives either a whole material or null with a logged error.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Finds a substring in any letter case, not a whole word, so "Lit" is also found in "Unlit". The
// casts keep negative chars out of tolower, where they are undefined.
bool HasWord(std::string_view hay, std::string_view needle) {
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                      std::tolower(static_cast<unsigned char>(b)); });
    return it != hay.end();
}
}  // namespace

ShaderKind ShaderKindForName(std::string_view name, bool* known) {
    // Exact names first: the engine's own and the mobile shaders the game's data names.
    static const std::pair<std::string_view, ShaderKind> exact[] = {
        {"Lit", ShaderKind::Lit},
        {"Unlit", ShaderKind::Unlit},
        {"UnlitAlpha", ShaderKind::UnlitAlpha},
        {"Additive", ShaderKind::Additive},
        {"VertexColor2D", ShaderKind::VertexColor2D},
        {"iPhone/AlphaBlend_Color", ShaderKind::UnlitAlpha},
        {"iPhone/SolidTexture", ShaderKind::Unlit},
        {"iPhone/SolidTextureBright", ShaderKind::Unlit},
        {"iPhone/LightMap", ShaderKind::Lit},
        {"Mobile/Particles/Additive", ShaderKind::Additive},
        {"Mobile/Particles/Alpha Blended", ShaderKind::UnlitAlpha},
        {"Hidden/Internal-Colored", ShaderKind::UnlitAlpha},
        {"UI/Default", ShaderKind::UnlitAlpha},
        {"Sprites/Default", ShaderKind::UnlitAlpha},
    };
    // Set up front so each early return reports a known name; only the final fallback clears it.
    // The pointer may be null.
    if (known) *known = true;
    for (const auto& [n, k] : exact)
        if (n == name) return k;
    // Then by family, as shader names are built ("Legacy Shaders/Transparent/Diffuse", ...).
    if (HasWord(name, "VertexColor") || HasWord(name, "Vertex Color")) return ShaderKind::VertexColor2D;
    // Comes before the alpha family because additive particle shaders also contain "Particle". The
    // vertex colour test above likewise has to precede the plain "Color" one below.
    if (HasWord(name, "Additive")) return ShaderKind::Additive;
    // Blending outranks lighting: "Legacy Shaders/Transparent/Diffuse" stops here and never
    // reaches "Diffuse".
    if (HasWord(name, "Alpha") || HasWord(name, "Transparent") || HasWord(name, "Blend") ||
        HasWord(name, "Particle"))
        return ShaderKind::UnlitAlpha;
    // Must stay ahead of the lit family, since "Unlit" contains "Lit".
    if (HasWord(name, "Unlit") || HasWord(name, "Solid") || HasWord(name, "Texture") || HasWord(name, "Color"))
        return ShaderKind::Unlit;
    if (HasWord(name, "Diffuse") || HasWord(name, "Standard") || HasWord(name, "Lit") ||
        HasWord(name, "Specular") || HasWord(name, "Bumped") || HasWord(name, "LightMap"))
        return ShaderKind::Lit;
    if (known) *known = false;
    return ShaderKind::Lit;
}

// These names are also in the exact table, so each one maps back to its own kind.
const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "Lit";
        case ShaderKind::Unlit: return "Unlit";
        case ShaderKind::UnlitAlpha: return "UnlitAlpha";
        case ShaderKind::Additive: return "Additive";
        case ShaderKind::VertexColor2D: return "VertexColor2D";
    }
    return "Lit";
}

Material::Material(std::string_view shaderName) { SetShader(shaderName); }

std::shared_ptr<Material> Material::Clone(const Material& source) {
    auto m = std::make_shared<Material>(source);
    // The suffix is added each time, so a clone of a clone carries it twice.
    m->name = source.name + " (Instance)";
    return m;
}

void Material::SetShader(std::string_view name) {
    bool known = true;
    shader_ = ShaderKindForName(name, &known);
    // The requested name is kept even when the kind is only the fallback.
    shaderName_ = std::string(name);
    if (!known)
        Debug::LogWarning(Str("Material \"", this->name, "\": unknown shader \"", name, "\", drawing it lit"));
}

void Material::SetColor(std::string_view property, Color c) {
    // Looked up by view first, so a std::string key is built only when the property is new.
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    // White leaves a product unchanged, which EffectiveColor relies on.
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = v;
    else
        floats_.emplace(std::string(property), v);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    if (it != floats_.end()) return it->second;
    // An unset "_Alpha" must be 1, or materials that never set it would come out with zero alpha.
    return property == "_Alpha" ? 1.f : 0.f;
}

bool Material::HasProperty(std::string_view property) const {
    // A null stored under another texture name still counts as present, but a null main texture
    // does not.
    return colors_.count(property) || floats_.count(property) || textures_.count(property) ||
           (property == "_MainTex" && mainTexture_);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
    if (property == "_MainTex") {
        mainTexture_ = std::move(t);
        return;
    }
    textures_[std::string(property)] = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex") return mainTexture_;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

// Only the main texture is sampled; the other names keep their values for code that reads them.
void Material::SetTextureOffset(std::string_view property, vec2 o) {
    // Other names borrow the colour map: offset (0.5, 0.25) for "_BumpMap" is stored as colour
    // (0.5, 0.25, 0, 0) under "_BumpMap_ST.offset", and HasProperty finds it under that key.
    if (property == "_MainTex")
        mainTextureOffset_ = o;
    else
        SetColor(std::string(property) + "_ST.offset", {o.x, o.y, 0, 0});
}
vec2 Material::GetTextureOffset(std::string_view property) const {
    if (property == "_MainTex") return mainTextureOffset_;
    // Not read through GetColor, whose white default would turn a missing offset into (1, 1).
    auto it = colors_.find(std::string(property) + "_ST.offset");
    return it == colors_.end() ? vec2(0) : vec2(it->second.r, it->second.g);
}
void Material::SetTextureScale(std::string_view property, vec2 s) {
    if (property == "_MainTex")
        mainTextureScale_ = s;
    else
        SetColor(std::string(property) + "_ST.scale", {s.x, s.y, 0, 0});
}
vec2 Material::GetTextureScale(std::string_view property) const {
    if (property == "_MainTex") return mainTextureScale_;
    auto it = colors_.find(std::string(property) + "_ST.scale");
    return it == colors_.end() ? vec2(1) : vec2(it->second.r, it->second.g);
}

int Material::renderQueue() const {
    // A negative stored value means no override, so the queue then follows the shader kind.
    if (renderQueue_ >= 0) return renderQueue_;
    return (shader_ == ShaderKind::Lit || shader_ == ShaderKind::Unlit) ? 2000 : 3000;
}

Color Material::EffectiveColor() const {
    // With alpha 1 in "_Color", 0.5 in "_TintColor" and "_Alpha" at 0.5, the result has alpha
    // 0.25.
    Color c = GetColor("_Color") * GetColor("_MainColor") * GetColor("_TintColor");
    c.a *= GetFloat("_Alpha");
    return c;
}

namespace {
using Json = nlohmann::json;

bool ReadColor(const Json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    // Checked before any conversion, because get<float> throws on a non-number. On failure c keeps
    // its old value; three numbers get alpha 1.
    for (const auto& v : j)
        if (!v.is_number()) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    return true;
}
bool ReadVec2(const Json& j, vec2& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

std::shared_ptr<Material> Material::LoadFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    // With exceptions off, bad JSON comes back as a discarded value. A file that can't be opened
    // reads as empty and ends the same way.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const std::string where = "Material " + file.string();
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError(where + ": not a JSON object");
        return nullptr;
    }
    // Logs the field and returns null for the caller to pass on, so a half-filled material is
    // dropped.
    auto fail = [&](const std::string& field, const std::string& what) {
        Debug::LogError(where + ": field \"" + field + "\" " + what);
        return nullptr;
    };
    auto m = std::make_shared<Material>("Lit");
    // Named before the shader is set, so the unknown shader warning can say which material it
    // means.
    m->name = name;
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) return fail("shader", "must be a shader name");
        m->SetShader(j["shader"].get<std::string>());
    }
    Color c;
    if (j.contains("color")) {
        if (!ReadColor(j["color"], c)) return fail("color", "must be [r,g,b] or [r,g,b,a]");
        m->SetColor("_Color", c);
    }
    // Applied after "color", so a "_Color" entry here replaces that one.
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) return fail("colors", "must be an object of colours");
        for (auto& [k, v] : j["colors"].items()) {
            if (!ReadColor(v, c)) return fail("colors." + k, "must be [r,g,b] or [r,g,b,a]");
            m->SetColor(k, c);
        }
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) return fail("floats", "must be an object of numbers");
        for (auto& [k, v] : j["floats"].items()) {
            if (!v.is_number()) return fail("floats." + k, "must be a number");
            m->SetFloat(k, v.get<float>());
        }
    }
    // An explicit null counts as no texture. A wrong type fails the load, while a texture that
    // isn't found does not.
    if (j.contains("mainTexture") && !j["mainTexture"].is_null()) {
        if (!j["mainTexture"].is_string()) return fail("mainTexture", "must be a texture name");
        const std::string tex = j["mainTexture"].get<std::string>();
        auto t = Resources::Load<Texture>(tex);
        if (!t) {
            // Visible stand-in: the material still draws, untextured.
            Debug::LogError(where + ": texture \"" + tex + "\" not found, drawing without it");
        }
        m->SetMainTexture(t);
    }
    vec2 v;
    if (j.contains("mainTextureOffset")) {
        if (!ReadVec2(j["mainTextureOffset"], v)) return fail("mainTextureOffset", "must be [x,y]");
        m->SetMainTextureOffset(v);
    }
    if (j.contains("mainTextureScale")) {
        if (!ReadVec2(j["mainTextureScale"], v)) return fail("mainTextureScale", "must be [x,y]");
        m->SetMainTextureScale(v);
    }
    if (j.contains("renderQueue")) {
        // A number written as 3000.0 is a float to the parser and is refused.
        if (!j["renderQueue"].is_number_integer()) return fail("renderQueue", "must be a whole number");
        m->SetRenderQueue(j["renderQueue"].get<int>());
    }
    return m;
}

}  // namespace engine
