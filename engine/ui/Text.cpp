/*
 * Lays out a string in canvas units, aligns it in the rectangle and draws it as one textured quad.
 * layout() picks the line breaks, visibleLineCount() cuts them to what fits, BlockOrigin() places
 * the block, and Populate() rasterises the visible lines at pixel size. The layout and the texture
 * are each cached beside the inputs they were made from and compared on use, so the public fields
 * can be changed directly without notifying anything.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextRaster.h"
#include "engine/ui/detail/UiMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

void Text::Describe(Describer& d) {
    Graphic::Describe(d);
    d.Field("text", &Text::text);
    d.Field("font", &Text::font);
    d.Field("fontSize", &Text::fontSize);
    d.Field("alignment", &Text::alignment);
    d.Field("horizontalOverflow", &Text::horizontalOverflow);
    d.Field("verticalOverflow", &Text::verticalOverflow);
    d.Field("lineSpacing", &Text::lineSpacing);
}

const Font& Text::activeFont() const {
    return font ? *font : *Font::Default();
}

const TextLayout& Text::layout() const {
    const RectTransform* rt = rectTransform();
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Stays -1 when not wrapping, so resizing the rectangle then leaves the cached layout valid.
    const float width = wrap && rt ? rt->rect().width : -1;
    const Font* f = &activeFont();
    if (cache_.text != text || cache_.font != f || cache_.size != fontSize || cache_.wrap != wrap ||
        cache_.width != width || cache_.spacing != lineSpacing) {
        cache_.text = text;
        cache_.font = f;
        cache_.size = fontSize;
        cache_.wrap = wrap;
        cache_.width = width;
        cache_.spacing = lineSpacing;
        cache_.layout = f->Layout(text, fontSize, wrap, width, lineSpacing);
    }
    return cache_.layout;
}

int Text::visibleLineCount() const {
    const TextLayout& l = layout();
    const int n = static_cast<int>(l.lines.size());
    if (verticalOverflow == VerticalWrapMode::Overflow || l.lineHeight <= 0) return n;
    const RectTransform* rt = rectTransform();
    if (!rt) return n;
    // A line shows when it fits whole (a little slack for rounding).
    const int fit = static_cast<int>(std::floor((rt->rect().height + 0.5f) / l.lineHeight));
    // With a line height of 16, a rectangle 40 high gives floor(40.5 / 16) = 2 lines and one 47.6
    // high gives 3. The lower bound keeps one line of a non-empty layout even when the rectangle
    // is too low for it.
    return std::clamp(fit, n > 0 ? 1 : 0, n);
}

float Text::preferredWidth() const {
    return activeFont().Layout(text, fontSize, false, -1, lineSpacing).width;
}

float Text::preferredHeight() const {
    return layout().height;
}

vec2 Text::BlockOrigin(const Rect& r, float blockW, float blockH) const {
    // Relies on TextAnchor running row by row from the upper left. With y growing upward, a 60x16
    // block with value 4 (h = 1, v = 1) in a 100x40 rectangle at (0, 0) gets x0 = 20 and yTop =
    // 28, so the result is (20, 12).
    const int a = static_cast<int>(alignment);
    const int h = a % 3, v = a / 3;  // h: 0 left 1 centre 2 right; v: 0 upper 1 middle 2 lower
    float x0 = r.x;
    if (h == 1) x0 = r.x + (r.width - blockW) * 0.5f;
    if (h == 2) x0 = r.xMax() - blockW;
    float yTop = r.yMax();
    if (v == 1) yTop = r.yMax() - (r.height - blockH) * 0.5f;
    if (v == 2) yTop = r.y + blockH;
    return {x0, yTop - blockH};
}

Rect Text::textRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const TextLayout& l = layout();
    const vec2 o = BlockOrigin(rt->rect(), l.width, l.height);
    return {o.x, o.y, l.width, l.height};
}

void Text::Populate(detail::UiMesh& mesh, const mat4& m, Color multiply, float pixelScale) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Color col = color * multiply;
    if (col.a <= 0) return;
    const TextLayout& l = layout();
    const int visible = visibleLineCount();
    if (visible <= 0) return;
    const Rect r = rt->rect();
    const int h = static_cast<int>(alignment) % 3;
    float blockW = 0;
    for (int i = 0; i < visible; ++i) blockW = std::max(blockW, l.lines[i].width);
    const float blockH = l.lineHeight * static_cast<float>(visible);
    const vec2 origin = BlockOrigin(r, blockW, blockH);
    const float x0 = origin.x, yTop = origin.y + blockH;

    // Rasterised at the window's pixel size so texts stay sharp at any scale; redrawn only when
    // the text or its look changes.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    // Colour and vertical alignment are not compared because they affect only the quad. The width
    // is, since a resize can move line breaks while the line count stays the same.
    if (drawnText_ != text || drawnPx_ != px || drawnLines_ != visible || drawnAlign_ != h ||
        drawnFont_ != &activeFont() || drawnSpacing_ != lineSpacing || drawnWidth_ != r.width) {
        TextLayout pxLayout;
        pxLayout.lineHeight = activeFont().LineHeight(px) * lineSpacing;
        for (int i = 0; i < visible; ++i) {
            // The breaks come from the canvas-unit layout, so they do not shift with the window
            // scale; only the widths are measured again at px.
            TextLine line = l.lines[i];
            line.width = activeFont().MeasureWidth(
                std::string_view(text).substr(line.begin, line.end - line.begin), px);
            pxLayout.lines.push_back(line);
        }
        drawn_ = detail::RasterizeText(activeFont(), px, text, pxLayout, h);
        drawnText_ = text;
        drawnPx_ = px;
        drawnLines_ = visible;
        drawnAlign_ = h;
        drawnFont_ = &activeFont();
        drawnSpacing_ = lineSpacing;
        drawnWidth_ = r.width;
    }
    // The inputs above are stored even when no texture came back, so a failed rasterisation is not
    // retried until one of them changes.
    if (!drawn_) return;
    // mesh.Use gets a raw pointer, so this shared reference keeps the texture alive if a later
    // call replaces drawn_.
    mesh.keepAlive.push_back(drawn_);
    const vec2 size{drawn_->width() / pixelScale, drawn_->height() / pixelScale};
    // The texture's top row is the first line; the block is aligned as a whole.
    float bx = x0;
    // Text measured at px need not scale exactly: with blockW 60 and a 122 pixel texture at scale
    // 2, size.x is 61 and bx moves by -0.5 to stay centred.
    if (h == 1) bx = x0 + (blockW - size.x) * 0.5f;
    if (h == 2) bx = x0 + blockW - size.x;
    mesh.Use(drawn_.get());
    mesh.AddQuad(m, {bx, yTop - size.y}, {bx + size.x, yTop}, {0, 0}, {1, 1}, col);
}

}  // namespace engine
