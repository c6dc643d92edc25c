#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/core/load_error.h"
#include "host/ui/font_files.h"

namespace host {

// A glyph of one face of the chain; `face` is -1 when no face has the character.
struct GlyphRef {
    int face = -1;
    uint32_t index = 0;

    bool Missing() const { return face < 0; }
    bool operator==(const GlyphRef&) const = default;
};

struct LineMetrics {
    float ascender = 0.0f;    // pixels above the baseline
    float descender = 0.0f;   // pixels below it, positive
    float lineHeight = 0.0f;  // baseline to baseline
};

// A glyph rasterised at one pixel size: coverage rows, top first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;          // pen to the bitmap's left edge
    int top = 0;           // baseline to the bitmap's top edge, up
    float advance = 0.0f;  // pen movement, pixels
    std::vector<uint8_t> coverage;
};

// The fonts text is drawn with: a chain of FreeType faces, each character
// taken from the first face that has it. A character no face has is reported
// once through the notice sink and drawn by the layout as a box.
class FontLibrary {
public:
    using NoticeSink = std::function<void(std::string_view)>;

    // Nothing, with an error naming the file, when a file will not open as a font.
    static std::unique_ptr<FontLibrary> Open(std::span<const FontFile> chain, LoadErrors& errors);
    // The default chain (DefaultFontSources), located and opened.
    static std::unique_ptr<FontLibrary> OpenDefault(LoadErrors& errors);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // Standard error when none is set.
    void SetNoticeSink(NoticeSink sink) { sink_ = std::move(sink); }

    GlyphRef Resolve(char32_t codepoint);
    // Pixels to add between two glyphs of one face (0 across faces or where the face does not kern).
    float Kerning(GlyphRef left, GlyphRef right, int pixelSize);
    LineMetrics Metrics(int pixelSize);
    // False (and an empty bitmap) for a missing glyph or one FreeType cannot render.
    bool Render(GlyphRef glyph, int pixelSize, GlyphBitmap& out);

    int FaceCount() const { return static_cast<int>(faces_.size()); }
    const std::string& FaceName(int face) const;
    bool FaceKerns(int face) const;
    // Characters reported missing so far.
    size_t MissingCount() const { return reported_.size(); }

private:
    struct Face;
    FontLibrary();
    bool SetSize(int face, int pixelSize);

    void* library_ = nullptr;  // FT_Library, kept out of this header
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, GlyphRef> resolved_;
    std::unordered_set<char32_t> reported_;
    NoticeSink sink_;
};

}  // namespace host
