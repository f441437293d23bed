/*
 * Turns a sprite or plain colour into triangles. Populate takes the picture's rectangle from
 * drawnRect, then adds either one whole quad or the filled part: a cropped quad for the straight
 * fills, a triangle fan from AddRadial for the radial ones. A whole picture may also get the
 * sprite's label, drawn over it from a texture that is kept between calls and rebuilt when the
 * text or pixel size changes. labelRect and PopulateLabel share LabelUnits, so the measured and
 * the drawn label follow the same size rule.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/detail/TextRaster.h"
#include "engine/ui/detail/UiMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::Describe(Describer& d) {
    Graphic::Describe(d);
    d.Field("sprite", &Image::sprite);
    d.Field("type", &Image::type);
    d.Field("fillMethod", &Image::fillMethod);
    d.Field("fillOrigin", &Image::fillOrigin);
    d.Field("fillAmount", &Image::fillAmount);
    d.Field("fillClockwise", &Image::fillClockwise);
    d.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetNativeSize() {
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors equal the parent adds nothing to the size, so the size delta set next is
    // the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->nativeSize());
}

namespace {
// Where a ray from c at an angle (degrees) leaves the rectangle.
vec2 RayToEdge(vec2 c, float degrees, vec2 mn, vec2 mx) {
    const float a = degrees * Mathf::Deg2Rad;
    const vec2 d{std::cos(a), std::sin(a)};
    // The nearest edge the ray heads for wins: from (50, 50) in a 100 x 100 square at 45 degrees,
    // t is 70.7 and the result is the corner (100, 100). Directions almost parallel to an edge
    // skip it, which avoids dividing by zero.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (mx.x - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (mn.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (mx.y - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (mn.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return c + d * t;
}

// A pie slice of the rectangle from angle a0 sweeping by `sweep` degrees (negative: clockwise).
void AddRadial(detail::UiMesh& mesh, const mat4& m, vec2 c, float a0, float sweep, vec2 mn, vec2 mx,
               Color col) {
    if (std::fabs(sweep) < 1e-4f) return;
    const vec2 size = mx - mn;
    auto uv = [&](vec2 p) { return vec2((p.x - mn.x) / size.x, (p.y - mn.y) / size.y); };
    // Angles of the boundary points: the start, every corner inside the sweep, the end.
    std::vector<float> angles{a0};
    const vec2 corners[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
    std::vector<float> inside;
    for (const vec2& k : corners) {
        const vec2 d = k - c;
        // The centre can itself be a corner (Radial90), and then has no angle.
        if (glm::length(d) < 1e-4f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Offset of the corner along the sweep direction, in [0, 360).
        float off = sweep < 0 ? a0 - ang : ang - a0;
        // The double fmod also brings negative offsets into range: -30 becomes 330. For a square
        // swept from its bottom-left corner with a0 90 and sweep -67.5, the top-right corner is at
        // offset 45 and is kept, while the bottom-right one at 90 is not. The angles are then 90,
        // 45 and 22.5, giving two triangles.
        off = std::fmod(std::fmod(off, 360.f) + 360.f, 360.f);
        if (off > 1e-3f && off < std::fabs(sweep) - 1e-3f) inside.push_back(off);
    }
    // The fan needs its points in sweep order, whereas the corners were tested in a fixed order.
    std::sort(inside.begin(), inside.end());
    for (float off : inside) angles.push_back(sweep < 0 ? a0 - off : a0 + off);
    angles.push_back(a0 + sweep);
    const uint32_t ci = mesh.AddVertex(m, c, uv(c), col);
    uint32_t prev = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        const vec2 p = RayToEdge(c, angles[i], mn, mx);
        const uint32_t vi = mesh.AddVertex(m, p, uv(p), col);
        if (i > 0) {
            // Swapping the last two vertices gives both sweep directions the same winding.
            if (sweep < 0)
                mesh.AddTriangle(ci, prev, vi);
            else
                mesh.AddTriangle(ci, vi, prev);
        }
        prev = vi;
    }
}
}  // namespace

void Image::Populate(detail::UiMesh& mesh, const mat4& m, Color multiply, float pixelScale) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto& s = activeSprite();
    // The sprite's own colour, this graphic's colour and the caller's multiplier combine; at zero
    // alpha the label is skipped too.
    const Color col = (s ? s->color * color : color) * multiply;
    if (col.a <= 0) return;
    const Rect drawn = drawnRect();
    const vec2 mn = RectMin(drawn), mx = RectMax(drawn);
    mesh.Use(s && s->texture() ? s->texture().get() : nullptr);
    if (type == ImageType::Simple || fillAmount >= 1) {
        mesh.AddQuad(m, mn, mx, {0, 0}, {1, 1}, col);
        if (s && !s->label.empty()) PopulateLabel(mesh, m, *s, mn, mx, multiply, pixelScale);
        return;
    }
    const float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // The texture is cropped along with the quad, not squeezed: width 200 at fill 0.25
            // from the right draws the last 50 units with u from 0.75 to 1. An origin other than 1
            // counts as 0.
            const float w = (mx.x - mn.x) * fill;
            if (fillOrigin == 1)
                mesh.AddQuad(m, {mx.x - w, mn.y}, mx, {1 - fill, 0}, {1, 1}, col);
            else
                mesh.AddQuad(m, mn, {mn.x + w, mx.y}, {0, 0}, {fill, 1}, col);
            break;
        }
        case FillMethod::Vertical: {
            const float h = (mx.y - mn.y) * fill;
            if (fillOrigin == 1)
                mesh.AddQuad(m, {mn.x, mx.y - h}, mx, {0, 1 - fill}, {1, 1}, col);
            else
                mesh.AddQuad(m, mn, {mx.x, mn.y + h}, {0, 0}, {1, fill}, col);
            break;
        }
        case FillMethod::Radial90: {
            // Each start is the angle where a clockwise sweep enters the rectangle; a
            // counter-clockwise one begins at the opposite end, 90 degrees lower. For the
            // bottom-left corner at fill 0.5 that is 90 down to 45, or 0 up to 45.
            static const float starts[4] = {90, 0, -90, 180};
            const vec2 centres[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
            const int o = std::clamp(fillOrigin, 0, 3);
            const float sweep = 90 * fill;
            if (fillClockwise)
                AddRadial(mesh, m, centres[o], starts[o], -sweep, mn, mx, col);
            else
                AddRadial(mesh, m, centres[o], starts[o] - 90, sweep, mn, mx, col);
            break;
        }
        case FillMethod::Radial180: {
            static const float starts[4] = {180, 90, 0, -90};
            const vec2 mid = (mn + mx) * 0.5f;
            const vec2 centres[4] = {{mid.x, mn.y}, {mn.x, mid.y}, {mid.x, mx.y}, {mx.x, mid.y}};
            // The origin is clamped because it indexes both tables.
            const int o = std::clamp(fillOrigin, 0, 3);
            const float sweep = 180 * fill;
            if (fillClockwise)
                AddRadial(mesh, m, centres[o], starts[o], -sweep, mn, mx, col);
            else
                AddRadial(mesh, m, centres[o], starts[o] - 180, sweep, mn, mx, col);
            break;
        }
        case FillMethod::Radial360: {
            static const float starts[4] = {-90, 0, 90, 180};
            const int o = std::clamp(fillOrigin, 0, 3);
            const float sweep = 360 * fill;
            AddRadial(mesh, m, (mn + mx) * 0.5f, starts[o], fillClockwise ? -sweep : sweep, mn, mx, col);
            break;
        }
    }
}

Rect Image::drawnRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    const auto& s = activeSprite();
    vec2 mn = RectMin(r), mx = RectMax(r);
    // A sprite with a zero side has no usable aspect and fills the rectangle. Otherwise the spare
    // space is split by the pivot: a square sprite in 200 x 100 with pivot 0.5 is 100 wide and
    // starts 50 from the left.
    if (preserveAspect && s && s->size.x > 0 && s->size.y > 0) {
        const float aspect = s->size.x / s->size.y;
        vec2 size = mx - mn;
        if (size.x / std::max(size.y, 1e-6f) > aspect) {
            const float w = size.y * aspect;
            mn.x += (size.x - w) * rt->pivot().x;
            mx.x = mn.x + w;
        } else {
            const float h = size.x / aspect;
            mn.y += (size.y - h) * rt->pivot().y;
            mx.y = mn.y + h;
        }
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

float Image::LabelUnits(float drawnHeight) {
    // A height of 100 gives 45, but 10 gives 8 and 200 gives 48 because of the limits.
    return std::clamp(drawnHeight * 0.45f, 8.f, 48.f);
}

Rect Image::labelRect() const {
    const auto& s = activeSprite();
    if (!s || s->label.empty()) return {};
    const Rect d = drawnRect();
    // Measured at the whole size the label is drawn at on a canvas of the reference width.
    const int size = std::max(1, static_cast<int>(std::lround(LabelUnits(d.height))));
    const Font& font = *Font::Default();
    const float w = font.MeasureWidth(s->label, size), h = font.LineHeight(size);
    return {d.x + (d.width - w) * 0.5f, d.y + (d.height - h) * 0.5f, w, h};
}

void Image::PopulateLabel(detail::UiMesh& mesh, const mat4& m, const Sprite& s, vec2 mn, vec2 mx,
                          Color multiply, float pixelScale) const {
    // Placeholder art: the label centred, sized to the picture's height.
    const float units = LabelUnits(mx.y - mn.y);
    const int px = std::max(1, static_cast<int>(std::lround(units * pixelScale)));
    // The label is rasterised in screen pixels to stay sharp, so the text and pixel size form the
    // key. The key is stored even when no texture results, so a failure is not retried until one
    // of them changes.
    if (labelText_ != s.label || labelPx_ != px) {
        const Font& font = *Font::Default();
        const TextLayout layout = font.Layout(s.label, px, false, -1);
        labelTexture_ = detail::RasterizeText(font, px, s.label, layout, 1);
        labelText_ = s.label;
        labelPx_ = px;
    }
    if (!labelTexture_) return;
    // Use receives a raw pointer, and a later call with another label or scale replaces
    // labelTexture_; this reference keeps the texture alive for the mesh.
    mesh.keepAlive.push_back(labelTexture_);
    // Back from pixels to canvas units: 180 pixels at scale 2 cover 90 units.
    const vec2 size{labelTexture_->width() / pixelScale, labelTexture_->height() / pixelScale};
    const vec2 c = (mn + mx) * 0.5f;
    mesh.Use(labelTexture_.get());
    Color lc = s.labelColor * multiply;
    // The label ignores the image's own red, green and blue but fades with its alpha.
    lc.a *= color.a;
    mesh.AddQuad(m, c - size * 0.5f, c + size * 0.5f, {0, 0}, {1, 1}, lc);
}

}  // namespace engine
