#include "host/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "host/render/overlay.h"
#include "host/ui/ui_painter.h"
#include "host/ui/utf8.h"
#include "ui_fixture.h"

namespace annelid::testing {
namespace {

using namespace host;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = SharedFonts::Get().fonts.get();
        ASSERT_NE(fonts, nullptr);
        atlas = std::make_unique<GlyphAtlas>(*fonts);
    }

    TextLayout Lay(std::string_view text, int pixelSize, float maxWidth = 0.0f, bool kerning = true) {
        TextLayout layout;
        TextStyle style;
        style.pixelSize = pixelSize;
        style.maxWidth = maxWidth;
        style.kerning = kerning;
        layout.Build(*atlas, text, style);
        return layout;
    }

    // The sum of the characters' advances, each measured alone.
    float AdvanceSum(std::string_view text, int pixelSize) {
        float sum = 0.0f;
        for (size_t pos = 0; pos < text.size();)
            sum += atlas->Get(fonts->Resolve(DecodeUtf8(text, pos)), pixelSize).advance;
        return sum;
    }

    FontLibrary* fonts = nullptr;
    std::unique_ptr<GlyphAtlas> atlas;
};

struct ScriptCase {
    const char* name;
    const char* oneLine;  // a short phrase, drawn from the face `face`
    int face;
    const char* paragraph;  // long enough to wrap at 10 em
};

const ScriptCase kScripts[] = {
    {"Latin", "Move the worm", 0,
     "The worm moves one cell per step and pushes blocks that stand in its way toward the goal."},
    {"Cyrillic", "Червяк ползёт", 0,
     "Червяк движется на одну клетку за шаг и толкает блоки, которые стоят у него на пути к цели."},
    {"CJK", "移动虫子", 1,
     "虫子每一步移动一格，推动挡在路上的方块，把每一个头都带到目标上。ワームを動かす。한국어 문장도 그린다."},
};

class ScriptTest : public TextLayoutTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, EveryCharacterComesFromTheChainWithoutABox) {
    const ScriptCase& c = GetParam();
    const size_t missingBefore = fonts->MissingCount();
    TextLayout layout = Lay(c.paragraph, 20);
    Lay(c.oneLine, 20);
    EXPECT_EQ(fonts->MissingCount(), missingBefore);
    for (const PlacedGlyph& g : layout.Glyphs())
        EXPECT_FALSE(g.missing);
    size_t pos = 0;
    std::string_view first(c.oneLine);
    EXPECT_EQ(fonts->Resolve(DecodeUtf8(first, pos)).face, c.face);
}

TEST_P(ScriptTest, OneLineIsAsWideAsItsAdvancesLessKerning) {
    const ScriptCase& c = GetParam();
    const TextLayout unkerned = Lay(c.oneLine, 20, 0.0f, false);
    EXPECT_EQ(unkerned.LineCount(), 1);
    // The last glyph's advance counts to the end of the ink run.
    EXPECT_NEAR(unkerned.Width(), AdvanceSum(c.oneLine, 20), 0.01f);
    EXPECT_GT(unkerned.Width(), 20.0f * 3);
    const TextLayout doubled = Lay(c.oneLine, 40, 0.0f, false);
    EXPECT_NEAR(doubled.Width() / unkerned.Width(), 2.0f, 0.15f);
}

TEST_P(ScriptTest, WrapsWithinTheWidthAndKeepsEveryGlyph) {
    const ScriptCase& c = GetParam();
    const float maxWidth = 200.0f;  // 10 em at 20 pixels
    const TextLayout single = Lay(c.paragraph, 20);
    const TextLayout wrapped = Lay(c.paragraph, 20, maxWidth);
    EXPECT_GE(wrapped.LineCount(), 3);
    EXPECT_EQ(wrapped.Glyphs().size(), single.Glyphs().size());
    for (const TextLine& line : wrapped.Lines()) {
        EXPECT_LE(line.width, maxWidth);
        if (&line != &wrapped.Lines().back()) {
            EXPECT_GT(line.width, maxWidth * 0.6f) << "a line broke too early";
        }
    }
    EXPECT_LE(wrapped.Width(), maxWidth);
    EXPECT_NEAR(wrapped.Height(), static_cast<float>(wrapped.LineCount()) * fonts->Metrics(20).lineHeight,
                1.0f);
    // The lines hold the text in reading order: each starts below the last.
    float lastY = -1.0f;
    for (const TextLine& line : wrapped.Lines()) {
        const float y = wrapped.Glyphs()[line.firstGlyph].y;
        EXPECT_GT(y, lastY);
        lastY = y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, LatinWrapsAtSpacesNotInsideWords) {
    // "cell" would fit on the first line only if the break came mid-word.
    const TextLayout layout = Lay("one cell per step", 20, AdvanceSum("one cell per", 20) - 5.0f);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_NEAR(layout.Lines()[0].width, Lay("one cell", 20).Width(), 0.5f);
    EXPECT_NEAR(layout.Lines()[1].width, Lay("per step", 20).Width(), 0.5f);
}

TEST_F(TextLayoutTest, CjkBreaksBetweenCharactersButNotBeforeClosingMarks) {
    const std::string text = "一二三四五六七八九十";  // ten ideographs, a full em each
    const TextLayout layout = Lay(text, 20, 100.0f);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.Lines()[0].glyphCount, 5u);
    EXPECT_EQ(layout.Lines()[1].glyphCount, 5u);
    // The full stop stays with the character before it.
    const TextLayout stop = Lay("一二三四五。六", 20, 100.0f);
    ASSERT_EQ(stop.LineCount(), 2);
    EXPECT_EQ(stop.Lines()[0].glyphCount, 4u);
    EXPECT_EQ(stop.Lines()[1].glyphCount, 3u);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCutBetweenCharacters) {
    const TextLayout layout = Lay("Unbelievablylongword", 20, 60.0f);
    EXPECT_GE(layout.LineCount(), 3);
    for (const TextLine& line : layout.Lines())
        EXPECT_LE(line.width, 60.0f);
}

TEST_F(TextLayoutTest, NewlineStartsALine) {
    const TextLayout layout = Lay("Undo\nRestart\n\nBack", 20);
    EXPECT_EQ(layout.LineCount(), 4);
    EXPECT_EQ(layout.Lines()[2].glyphCount, 0u);
}

TEST_F(TextLayoutTest, KerningNarrowsAPairWhereTheFontKerns) {
    ASSERT_TRUE(fonts->FaceKerns(0));
    for (const char* pair : {"AV", "To", "Ty"}) {
        const float kerned = Lay(pair, 32, 0.0f, true).Width();
        const float plain = Lay(pair, 32, 0.0f, false).Width();
        EXPECT_LT(kerned, plain) << pair;
        EXPECT_NEAR(plain - kerned, -fonts->Kerning(fonts->Resolve(pair[0]), fonts->Resolve(pair[1]), 32),
                    0.01f)
            << pair;
    }
    // A pair the font does not kern keeps its width.
    EXPECT_EQ(Lay("oo", 32, 0.0f, true).Width(), Lay("oo", 32, 0.0f, false).Width());
}

TEST_F(TextLayoutTest, KerningNeverCrossesFaces) {
    const GlyphRef latin = fonts->Resolve(U'A');
    const GlyphRef han = fonts->Resolve(U'文');
    ASSERT_NE(latin.face, han.face);
    EXPECT_EQ(fonts->Kerning(latin, han, 32), 0.0f);
}

TEST_F(TextLayoutTest, AMissingCharacterIsReportedOnceAndDrawnAsABox) {
    auto& notices = SharedFonts::Get().notices;
    notices.clear();
    const std::string text =
        "A\xF4\x8F\xBF\xBD"
        "B";  // U+10FFFD, which no font of the chain has
    const TextLayout first = Lay(text, 20);
    const TextLayout again = Lay(text + text, 24);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("U+10FFFD"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("box"), std::string::npos) << notices[0];

    ASSERT_EQ(first.Glyphs().size(), 3u);
    const PlacedGlyph& box = first.Glyphs()[1];
    EXPECT_TRUE(box.missing);
    EXPECT_GT(box.boxWidth, 5.0f);
    EXPECT_GT(box.boxHeight, 10.0f);
    // It takes room of its own: B sits past A and the box.
    EXPECT_GT(first.Glyphs()[2].x, box.x + box.boxWidth);

    // The painter draws it as an outline (four bars), not as a glyph quad.
    OverlayList list;
    UiPainter painter(list, *atlas);
    painter.Text(first, Vec2(0.0f), Color{1, 1, 1, 1});
    EXPECT_EQ(list.QuadCount(), 2u + 4u);
}

TEST_F(TextLayoutTest, BrokenUtf8DrawsReplacementsAndNeverReadsPastTheEnd) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"A\xD0\x96", U"AЖ"},
        {"\xE6\x96\x87", U"文"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xE6\x96", U"\uFFFD\uFFFD"},            // cut off
        {"\xFF"
         "A",
         U"\uFFFDA"},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        for (size_t pos = 0; pos < c.bytes.size();)
            decoded += DecodeUtf8(c.bytes, pos);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST_F(TextLayoutTest, TheAtlasRasterisesEachGlyphOncePerSize) {
    Lay("Hello", 20);
    const size_t afterFirst = atlas->GlyphCount();
    const uint64_t version = atlas->Texture().version;
    Lay("Hello", 20);
    EXPECT_EQ(atlas->GlyphCount(), afterFirst);
    EXPECT_EQ(atlas->Texture().version, version);
    Lay("Hello", 30);
    EXPECT_GT(atlas->GlyphCount(), afterFirst);
}

TEST_F(TextLayoutTest, AFullAtlasGrowsKeepingItsGlyphs) {
    const uint64_t generation = atlas->Generation();
    const TextLayout small = Lay("Hello", 20);
    const AtlasGlyph before = small.Glyphs()[0].glyph;
    // Large CJK glyphs overflow the first size.
    std::string text;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 400; ++cp) {
        char buffer[4] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (cp & 0x3F)), 0};
        text += buffer;
    }
    const TextLayout layout = Lay(text, 72);
    EXPECT_GT(atlas->Texture().height, GlyphAtlas::kInitialSize);
    EXPECT_EQ(atlas->Generation(), generation);
    EXPECT_EQ(layout.Glyphs().size(), 400u);
    const AtlasGlyph after = Lay("Hello", 20).Glyphs()[0].glyph;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(TextLayoutTest, AnAtlasFullAtItsLargestStartsOverAndOldLayoutsLayOutAgain) {
    // 256 pixels square holds about twenty 48-pixel ideographs.
    GlyphAtlas small(*fonts, 256);
    const auto ideographs = [](char32_t first) {
        std::string text;
        for (char32_t cp = first; cp < first + 18; ++cp) {
            const char bytes[4] = {static_cast<char>(0xE0 | (cp >> 12)),
                                   static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                                   static_cast<char>(0x80 | (cp & 0x3F)), 0};
            text += bytes;
        }
        return text;
    };
    TextStyle style;
    style.pixelSize = 48;
    TextLayout first, second;
    first.Build(small, ideographs(0x4E00), style);
    EXPECT_EQ(first.AtlasGeneration(), small.Generation());
    second.Build(small, ideographs(0x5E00), style);
    EXPECT_EQ(small.Texture().width, 256);
    EXPECT_NE(first.AtlasGeneration(), small.Generation()) << "the atlas started over";
    EXPECT_EQ(second.AtlasGeneration(), small.Generation());
    // The second layout's glyphs all sit in the new atlas, none over another.
    const auto glyphs = second.Glyphs();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& a = glyphs[i].glyph;
        EXPECT_LE(a.x + a.width, 256);
        EXPECT_LE(a.y + a.height, 256);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const AtlasGlyph& b = glyphs[j].glyph;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace annelid::testing
