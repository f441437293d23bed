/*
 * Finds and opens fonts, then measures and breaks text with them. A Font keeps only a file path;
 * Handle opens it for each size on demand, and a static cache owns the opened handles. LoadFont
 * and Default resolve asset files to a path and fall back on failure, so neither returns null,
 * while FromFile does when the file cannot be opened. Layout relies on MeasureWidth and
 * LineHeight, which have fallbacks for a missing handle, so text can be laid out even without a
 * font.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kLastResortFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Keyed by file and size because each handle is opened at one point size. The failed map is keyed
// by file alone, so a bad file is logged once and not once per size.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::map<std::string, bool> failed;
    // Fonts have to be closed while SDL_ttf is still running, so the library is shut down last.
    ~FontCache() {
        for (auto& [k, f] : open) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};
FontCache& Cache() {
    static FontCache c;
    return c;
}

bool EnsureTtf() {
    // SDL_ttf counts its initialisations, so starting it only once lets the single TTF_Quit in the
    // cache's destructor balance it.
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(Str("Text: SDL_ttf could not start: ", TTF_GetError()));
        return false;
    }
    return true;
}

// Tests the file by opening it at an arbitrary valid size; the handle is closed again and never
// enters the cache.
bool Openable(const std::string& file) {
    if (!EnsureTtf()) return false;
    TTF_Font* f = TTF_OpenFont(file.c_str(), 16);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

std::shared_ptr<Asset> LoadFont(const fs::path& file, const std::string& name) {
    if (file.empty()) {
        Debug::LogError(Str("Font \"", name, "\" not found under ", Resources::root().string(),
                            "/fonts; using the default font"));
        return Font::Default();
    }
    std::string ttf;
    if (file.extension() == ".json") {
        try {
            std::ifstream in(file, std::ios::binary);
            const Json j = Json::parse(in);
            if (j.is_object() && j.contains("file") && j["file"].is_string())
                ttf = j["file"].get<std::string>();
        } catch (const std::exception& e) {
            Debug::LogError(
                Str(file.string(), ": font file is not valid JSON: ", e.what(), "; using the default font"));
            return Font::Default();
        }
        if (ttf.empty()) {
            Debug::LogError(Str(file.string(), ": font file has no \"file\" string; using the default font"));
            return Font::Default();
        }
        // Relative paths are relative to the fonts folder.
        if (fs::path(ttf).is_relative()) ttf = (file.parent_path() / ttf).string();
    } else {
        ttf = file.string();
    }
    auto f = Font::FromFile(ttf);
    if (!f) {
        Debug::LogError(Str(file.string(), ": font \"", ttf, "\" cannot be opened; using the default font"));
        return Font::Default();
    }
    return f;
}

// UTF-8 helpers: the length of the sequence at i, and its code point.
size_t SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}
uint32_t CodePoint(std::string_view s, size_t i, size_t n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c;
    // The mask keeps the lead byte's payload, 0x0F for three bytes. E4 B8 AD gives 4, then 0x138,
    // then 0x4E2D. The loop stops at the end of the text, so a truncated sequence is not read past
    // it.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}
// Characters a line may break before or after without a space (CJK ideographs, kana, full-width forms).
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F);
}
}  // namespace

std::shared_ptr<Font> Font::FromFile(const std::string& file) {
    if (!Openable(file)) return nullptr;
    auto f = std::make_shared<Font>();
    f->file_ = file;
    f->name = fs::path(file).stem().string();
    return f;
}

// The result is kept for the whole process, so the search and its error messages happen once. The
// final fallback is a Font without a path, for which Handle returns null.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> def;
    if (def) return def;
    // assets/fonts/Default.json names the font; without it, the system CJK font.
    const fs::path named = Resources::FindFile("Default", {".json"}, "fonts");
    std::string ttf = kSystemFont;
    if (!named.empty()) {
        // A file that cannot be parsed or has no "file" string leaves the system font in place.
        try {
            std::ifstream in(named, std::ios::binary);
            const Json j = Json::parse(in);
            if (j.is_object() && j.contains("file") && j["file"].is_string())
                ttf = j["file"].get<std::string>();
        } catch (const std::exception&) {
        }
    }
    def = FromFile(ttf);
    if (!def) {
        Debug::LogError(
            Str("Default font \"", ttf, "\" cannot be opened; falling back to ", kLastResortFont));
        def = FromFile(kLastResortFont);
    }
    if (!def) {
        // Nothing to draw with: texts keep their layout boxes (measured as empty) and draw nothing.
        Debug::LogError("No usable font: texts will not be drawn");
        def = std::make_shared<Font>();
        def->name = "None";
    }
    return def;
}

void Font::RegisterLoader() {
    Resources::RegisterLoader(typeid(Font), {".json", ".ttf", ".ttc", ".otf"}, "fonts", LoadFont);
}

// The cache owns the returned pointer, so callers must not close it. Null means no path, a size of
// zero or less, or a font that could not be opened.
void* Font::Handle(int size) const {
    if (file_.empty() || size <= 0) return nullptr;
    if (!EnsureTtf()) return nullptr;
    auto& c = Cache();
    const auto key = std::make_pair(file_, size);
    if (auto it = c.open.find(key); it != c.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
    if (!f) {
        if (!c.failed[file_]) Debug::LogError(Str("Font ", file_, " cannot be opened: ", TTF_GetError()));
        c.failed[file_] = true;
        return nullptr;
    }
    c.open[key] = f;
    return f;
}

float Font::MeasureWidth(std::string_view text, int size) const {
    auto* f = static_cast<TTF_Font*>(Handle(size));
    if (!f || text.empty()) return 0;
    // SDL_ttf expects a terminated string, which a view into a longer text does not provide.
    const std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Without a handle the size stands in for the line height, so a text that cannot be drawn still
// takes up vertical space.
float Font::LineHeight(int size) const {
    auto* f = static_cast<TTF_Font*>(Handle(size));
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(size);
}

// Splits the text at newlines, then wraps each paragraph by itself. Lines are stored as byte
// offsets into text, not as copies.
TextLayout Font::Layout(std::string_view text, int size, bool wrap, float maxWidth, float lineSpacing) const {
    TextLayout out;
    out.lineHeight = LineHeight(size) * lineSpacing;
    size_t lineStart = 0;
    auto push = [&](size_t b, size_t e) {
        // Trailing spaces do not count towards the width.
        size_t te = e;
        while (te > b && text[te - 1] == ' ') --te;
        TextLine l{b, e, MeasureWidth(text.substr(b, te - b), size)};
        out.width = std::max(out.width, l.width);
        out.lines.push_back(l);
    };
    // The comparison includes the end of the text, so an empty text gives one empty line and "a\n"
    // gives two.
    while (lineStart <= text.size()) {
        size_t nl = text.find('\n', lineStart);
        const size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
        size_t b = lineStart;
        if (!wrap || maxWidth <= 0) {
            push(b, paraEnd);
        } else {
            // Greedy: take the longest run that fits, ending at the last break opportunity.
            while (true) {
                // The second test catches an empty paragraph, which still gets a line.
                if (MeasureWidth(text.substr(b, paraEnd - b), size) <= maxWidth || b >= paraEnd) {
                    push(b, paraEnd);
                    break;
                }
                // Two candidate cuts are tracked: the last permitted break and the end of the last
                // character that fits.
                size_t i = b, lastBreak = std::string_view::npos, lastFit = b;
                bool prevCjk = false;
                while (i < paraEnd) {
                    const size_t n = SeqLen(static_cast<unsigned char>(text[i]));
                    const uint32_t cp = CodePoint(text, i, n);
                    const bool cjk = IsCjk(cp);
                    // Recorded before the width test, so a break just before the overflowing
                    // character counts. If "ab cd" overflows at "d", the break is at 3 and the
                    // lines are "ab " and "cd".
                    if (i > b && (cjk || prevCjk || text[i - 1] == ' ')) lastBreak = i;
                    const size_t next = std::min(i + n, paraEnd);
                    size_t te = next;
                    while (te > b && text[te - 1] == ' ') --te;
                    // Measured from the line start each time, because kerning means that separate
                    // character widths need not add up to the width of the run.
                    if (MeasureWidth(text.substr(b, te - b), size) > maxWidth) break;
                    lastFit = next;
                    prevCjk = cjk;
                    i = next;
                }
                // A permitted break is preferred, then a cut inside a word. Taking at least one
                // character keeps the loop moving when the width is too small for even that.
                size_t cut;
                if (lastBreak != std::string_view::npos && lastBreak > b)
                    cut = lastBreak;
                else
                    cut = lastFit > b
                              ? lastFit
                              : b + SeqLen(static_cast<unsigned char>(text[b]));  // at least one character
                push(b, cut);
                b = cut;
                while (b < paraEnd && text[b] == ' ') ++b;
                // If only spaces followed the cut, they do not produce another line.
                if (b >= paraEnd) break;
            }
        }
        if (nl == std::string_view::npos) break;
        lineStart = nl + 1;
    }
    // Empty lines count at full height too.
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace engine
