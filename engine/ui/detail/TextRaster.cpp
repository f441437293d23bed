/*
 * Turns a laid-out string into one white RGBA texture by rendering each line through SDL_ttf and
 * copying its pixels into a shared zero-filled buffer. The layout fixes the image size and line
 * spacing before anything is rendered, so rows and columns that would fall outside are cut off. A
 * counter kept for the whole process records how many images were built.
 */
#include "engine/ui/detail/TextRaster.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/Texture.h"

namespace engine::detail {

namespace {
int g_rasters = 0;
}

int TextRasterCount() {
    return g_rasters;
}

std::shared_ptr<Texture> RasterizeText(const Font& font, int pixelSize, std::string_view text,
                                       const TextLayout& layout, int alignment) {
    auto* f = static_cast<TTF_Font*>(font.Handle(pixelSize));
    if (!f || layout.lines.empty()) return nullptr;
    const int lineH = std::max(1, static_cast<int>(std::lround(layout.lineHeight)));
    const int glyphH = TTF_FontHeight(f);
    int width = 0;
    for (const TextLine& l : layout.lines) width = std::max(width, static_cast<int>(std::ceil(l.width)));
    // The last line gets the full glyph height even when the spacing is tighter: 3 lines with
    // lineH 20 and glyphH 24 give 2 * 20 + 24 = 64 rows.
    const int height = lineH * (static_cast<int>(layout.lines.size()) - 1) + std::max(glyphH, lineH);
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    ++g_rasters;
    int y = 0;
    for (const TextLine& l : layout.lines) {
        // Trailing spaces and carriage returns go, so they do not shift centred or right-aligned
        // text.
        std::string s(text.substr(l.begin, l.end - l.begin));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
        if (!s.empty()) {
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (surf) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(surf);
                if (conv) {
                    SDL_LockSurface(conv);
                    const int w = std::min(conv->w, width);
                    int x0 = 0;
                    if (alignment == 1) x0 = (width - w) / 2;
                    if (alignment == 2) x0 = width - w;
                    for (int row = 0; row < conv->h && y + row < height; ++row) {
                        // SDL may pad surface rows, so the source steps by pitch while the packed
                        // destination steps by width * 4.
                        const auto* src = static_cast<const uint8_t*>(conv->pixels) + row * conv->pitch;
                        uint8_t* dst = rgba.data() + (static_cast<size_t>(y + row) * width + x0) * 4;
                        std::memcpy(dst, src, static_cast<size_t>(w) * 4);
                    }
                    SDL_UnlockSurface(conv);
                    SDL_FreeSurface(conv);
                }
            }
        }
        y += lineH;
    }
    auto tex = Texture::FromRGBA(width, height, rgba.data());
    return tex;
}

}  // namespace engine::detail
