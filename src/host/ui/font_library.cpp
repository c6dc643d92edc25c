#include "host/ui/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>

namespace host {

struct FontLibrary::Face {
    FT_Face face = nullptr;
    std::string name;
    int pixelSize = 0;
    bool kerns = false;
};

namespace {

FT_Library Ft(void* library) {
    return static_cast<FT_Library>(library);
}

std::string CodepointName(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    for (auto& face : faces_)
        FT_Done_Face(face->face);
    if (library_)
        FT_Done_FreeType(Ft(library_));
}

std::unique_ptr<FontLibrary> FontLibrary::Open(std::span<const FontFile> chain, LoadErrors& errors) {
    std::unique_ptr<FontLibrary> fonts(new FontLibrary());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        errors.Add({"FreeType", "", "", "the font engine would not start"});
        return nullptr;
    }
    fonts->library_ = library;
    if (chain.empty())
        errors.Add({"fonts", "", "", "no font given"});
    for (const FontFile& file : chain) {
        auto face = std::make_unique<Face>();
        face->name = file.name;
        if (FT_New_Face(library, file.path.string().c_str(), file.faceIndex, &face->face) != 0) {
            errors.Add({file.path.string(), "", "",
                        "not a font FreeType can open (face " + std::to_string(file.faceIndex) + " of '" +
                            file.name + "')"});
            continue;
        }
        FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
        face->kerns = FT_HAS_KERNING(face->face);
        fonts->faces_.push_back(std::move(face));
    }
    if (!errors.Empty())
        return nullptr;
    return fonts;
}

std::unique_ptr<FontLibrary> FontLibrary::OpenDefault(LoadErrors& errors) {
    const std::vector<FontSource> sources = DefaultFontSources();
    auto files = LocateFonts(sources, errors);
    if (!files)
        return nullptr;
    return Open(*files, errors);
}

const std::string& FontLibrary::FaceName(int face) const {
    return faces_.at(static_cast<size_t>(face))->name;
}

bool FontLibrary::FaceKerns(int face) const {
    return faces_.at(static_cast<size_t>(face))->kerns;
}

GlyphRef FontLibrary::Resolve(char32_t codepoint) {
    if (auto it = resolved_.find(codepoint); it != resolved_.end())
        return it->second;
    GlyphRef ref;
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (FT_UInt index = FT_Get_Char_Index(faces_[i]->face, codepoint)) {
            ref = {static_cast<int>(i), index};
            break;
        }
    }
    resolved_.emplace(codepoint, ref);
    if (ref.Missing() && reported_.insert(codepoint).second) {
        std::string fonts;
        for (const auto& face : faces_)
            fonts += (fonts.empty() ? "" : ", ") + face->name;
        const std::string message =
            "text: no font has " + CodepointName(codepoint) + "; it is drawn as a box (fonts: " + fonts + ")";
        if (sink_)
            sink_(message);
        else
            std::fprintf(stderr, "annelid: %s\n", message.c_str());
    }
    return ref;
}

bool FontLibrary::SetSize(int face, int pixelSize) {
    Face& f = *faces_[static_cast<size_t>(face)];
    if (f.pixelSize == pixelSize)
        return true;
    if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    f.pixelSize = pixelSize;
    return true;
}

float FontLibrary::Kerning(GlyphRef left, GlyphRef right, int pixelSize) {
    if (left.Missing() || left.face != right.face || !faces_[static_cast<size_t>(left.face)]->kerns)
        return 0.0f;
    if (!SetSize(left.face, pixelSize))
        return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(faces_[static_cast<size_t>(left.face)]->face, left.index, right.index,
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0.0f;
    return static_cast<float>(delta.x) / 64.0f;
}

LineMetrics FontLibrary::Metrics(int pixelSize) {
    if (faces_.empty() || !SetSize(0, pixelSize))
        return {static_cast<float>(pixelSize) * 0.8f, static_cast<float>(pixelSize) * 0.2f,
                static_cast<float>(pixelSize) * 1.2f};
    const FT_Size_Metrics& m = faces_[0]->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

bool FontLibrary::Render(GlyphRef glyph, int pixelSize, GlyphBitmap& out) {
    out.width = out.height = out.left = out.top = 0;
    out.advance = 0.0f;
    out.coverage.clear();
    if (glyph.Missing() || !SetSize(glyph.face, pixelSize))
        return false;
    FT_Face face = faces_[static_cast<size_t>(glyph.face)]->face;
    // Light hinting keeps Latin and Cyrillic stems sharp at menu sizes. The fallback
    // faces are drawn unhinted: the auto-hinter makes ideographs no better and
    // costs five times as much, which a first screen of Chinese text would feel.
    const FT_Int32 flags = glyph.face == 0 ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(face, glyph.index, flags) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return true;  // an advance without a picture (a space, or a bitmap-only strike)
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return true;
}

}  // namespace host
