#include "meshes/piece_library.h"

#include <gtest/gtest.h>

#include <string>

namespace annelid::testing {
namespace {

// Wraps the piece entries in a complete recipe file. `extra` lands in front of "pieces", so it
// must bring its own trailing comma, as the "colors" block below does.
std::string Recipe(const std::string& pieces, const std::string& extra = "") {
    return R"({"format": "annelid-meshes/1", )" + extra + R"("pieces": {)" + pieces + "}}";
}

// Keeps the library next to the outcome of the load, so a test can look at the error and at what
// was stored after a failure.
struct Built {
    bool ok;
    std::string error;
    PieceLibrary library;
};

Built Load(const std::string& text) {
    Built b;
    host::LoadErrors errors;
    b.ok = b.library.LoadText(text, "test.json", errors);
    b.error = errors.ToString();
    return b;
}

TEST(PieceLibrary, ShapesHaveTheirVertexAndTriangleCounts) {
    struct Case {
        const char* part;
        size_t vertices, triangles;
    };
    // Vertices are repeated where faces need their own normals, so a box has 6 * 4 and not 8. A
    // cylinder wall repeats its first column to close the seam, hence 9 * 2 for 8 sides, and each
    // cap of 8 corners is a fan of 6 triangles. A top radius of 0 drops one cap but keeps the 16
    // wall triangles. A sphere has (rings + 1) * (sides + 1) vertices, and its two polar rings
    // give one triangle per side instead of two. "flat" unshares everything: 8 triangles * 3 = 24.
    const Case cases[] = {
        {R"({"box": [1, 1, 1], "color": "#ff0000"})", 24, 12},
        // Six faces, twelve edge strips and eight corner triangles.
        {R"({"box": {"size": [1, 1, 1], "bevel": 0.1}, "color": "#ff0000"})", 6 * 4 + 12 * 4 + 8 * 3,
         6 * 2 + 12 * 2 + 8},
        {R"({"cylinder": {"radius": 0.5, "height": 1, "sides": 8}, "color": "#ff0000"})", 9 * 2 + 8 + 8,
         16 + 6 + 6},
        {R"({"cylinder": {"radius": 0.5, "radiusTop": 0, "height": 1, "sides": 8}, "color": "#ff0000"})",
         18 + 8, 16 + 6},
        {R"({"sphere": {"radius": 0.5, "rings": 2, "sides": 4}, "color": "#ff0000"})", 3 * 5, 8},
        {R"({"sphere": {"radius": 0.5, "rings": 4, "sides": 6}, "color": "#ff0000"})", 5 * 7,
         6 + 6 * 2 * 2 + 6},
        {R"({"extrude": {"outline": [[0, 0], [1, 0], [0, 1]], "height": 0.5}, "color": "#ff0000"})",
         3 + 3 + 3 * 4, 1 + 1 + 3 * 2},
        {R"({"sphere": {"radius": 0.5, "rings": 2, "sides": 4}, "color": "#ff0000", "flat": true})", 8 * 3,
         8},
    };
    for (const Case& c : cases) {
        Built b = Load(Recipe(std::string(R"("p": {"parts": [)") + c.part + "]}"));
        ASSERT_TRUE(b.ok) << b.error;
        auto mesh = b.library.Find("p");
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->VertexCount(), c.vertices) << c.part;
        EXPECT_EQ(mesh->IndexCount(), c.triangles * 3) << c.part;
        EXPECT_EQ(mesh->Validate(), "") << c.part;
        EXPECT_EQ(mesh->Normals().size(), mesh->VertexCount()) << c.part;
    }
}

TEST(PieceLibrary, PartsArePlacedAndColoured) {
    Built b = Load(Recipe(
        R"("p": {"parts": [
            {"box": [1, 1, 1], "at": [0, 0.5, 0], "color": "moss"},
            {"box": {"size": [2, 0.2, 2], "top": [0, 0, 1]}, "at": [5, 0, 0], "rot": [0, 90, 0], "color": "#ffffff80", "glow": true}
        ]})",
        R"("colors": {"moss": [0.2, 0.6, 0.1]}, )"));
    ASSERT_TRUE(b.ok) << b.error;
    auto mesh = b.library.Find("p");
    ASSERT_EQ(mesh->VertexCount(), 48u);
    // The second box is 0.2 high around y = 0, so it reaches down to -0.1, while the first is
    // lifted by 0.5 and starts at 0. The far x is 5 plus half of the width 2; the turn by 90
    // leaves a square base as it was.
    const auto& bounds = mesh->LocalBounds();
    EXPECT_NEAR(bounds.min().y, -0.1f, 1e-5f);
    EXPECT_NEAR(bounds.max().x, 6.0f, 1e-5f);
    // The first vertex belongs to the first part. Its named colour gives three numbers, and the
    // alpha becomes 1.
    EXPECT_EQ(mesh->Colors()[0], (host::Color{0.2f, 0.6f, 0.1f, 1.0f}));
    // Glowing parts lose their alpha (the shader lights them with the power colours), tops included.
    size_t glowing = 0, blueTops = 0;
    for (const host::Color& c : mesh->Colors()) {
        glowing += c.a == 0.0f ? 1 : 0;
        blueTops += (c.b == 1.0f && c.r == 0.0f && c.a == 0.0f) ? 1 : 0;
    }
    // All 24 vertices of the second box glow, although its colour asks for an alpha of 80 in hex.
    // The 4 blue ones are its top face.
    EXPECT_EQ(glowing, 24u);
    EXPECT_EQ(blueTops, 4u);
}

TEST(PieceLibrary, PiecesReuseOthersAndTurnAsAWhole) {
    Built b = Load(Recipe(
        R"("arm": {"parts": [{"box": [0.1, 0.1, 0.5], "at": [0, 0, 0.25], "color": "#ffffff"}]},
           "pair": {"turn": [0, 90, 0], "parts": [{"piece": "arm"}, {"piece": "arm", "rot": [0, 180, 0]}]})"));
    ASSERT_TRUE(b.ok) << b.error;
    auto pair = b.library.Find("pair");
    ASSERT_NE(pair, nullptr);
    // The arm runs from z = 0 to 0.5 and its copy is turned to the other side. Turning the whole
    // pair by 90 about y lays that length along x, which leaves half the arm's thickness, 0.05, as
    // the reach in z.
    EXPECT_EQ(pair->VertexCount(), 48u);
    EXPECT_NEAR(pair->LocalBounds().max().x, 0.5f, 1e-5f);
    EXPECT_NEAR(pair->LocalBounds().max().z, 0.05f, 1e-5f);
    EXPECT_EQ(pair->Name(), "pair");
}

TEST(PieceLibrary, BrokenRecipesSayWhereAndWhy) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"not json", "{\"format\": ", "test.json: line 1, column 12: not valid JSON"},
        {"key given twice",
         Recipe(R"("p": {"parts": [{"box": [1, 1, 1], "box": [2, 2, 2], "color": "#fff"}]})"),
         "the key \"box\" is given twice in one object"},
        {"wrong format", R"({"format": "meshes/9", "pieces": {}})",
         "test.json: format: expected \"annelid-meshes/1\""},
        {"unknown key", Recipe(R"("p": {"parts": [{"box": [1, 1, 1], "colour": "#fff"}]})"),
         "test.json: pieces.p.parts[0]: unknown key 'colour'"},
        {"missing colour", Recipe(R"("p": {"parts": [{"box": [1, 1, 1]}]})"),
         "pieces.p.parts[0]: missing 'color'"},
        {"bad colour", Recipe(R"("p": {"parts": [{"box": [1, 1, 1], "color": "#12"}]})"),
         "pieces.p.parts[0].color: '#12' is not a colour"},
        {"unnamed colour", Recipe(R"("p": {"parts": [{"box": [1, 1, 1], "color": "teal"}]})"),
         "pieces.p.parts[0].color: no colour named 'teal'"},
        {"two shapes",
         Recipe(R"("p": {"parts": [{"box": [1, 1, 1], "sphere": {"radius": 1}, "color": "#fff"}]})"),
         "pieces.p.parts[0]: a part is exactly one of"},
        {"flat box", Recipe(R"("p": {"parts": [{"box": [1, 0, 1], "color": "#ffffff"}]})"),
         "pieces.p.parts[0].box: every side of a box must be longer than zero"},
        {"too many sides",
         Recipe(
             R"("p": {"parts": [{"cylinder": {"radius": 1, "height": 1, "sides": 1000}, "color": "#ffffff"}]})"),
         "pieces.p.parts[0].cylinder.sides: expected a whole number from 3 to 64"},
        {"concave outline",
         Recipe(
             R"("p": {"parts": [{"extrude": {"outline": [[0,0],[2,0],[1,0.2],[2,2],[0,2]], "height": 1}, "color": "#ffffff"}]})"),
         "pieces.p.parts[0].extrude.outline: the outline must be convex"},
        {"unknown piece", Recipe(R"("p": {"parts": [{"piece": "nothing"}]})"),
         "pieces.p.parts[0].piece: no piece named 'nothing'"},
        {"made of itself", Recipe(R"("a": {"parts": [{"piece": "b"}]}, "b": {"parts": [{"piece": "a"}]})"),
         "the piece is made of itself"},
        {"no parts", Recipe(R"("p": {"parts": []})"), "pieces.p.parts: expected a list of at least one part"},
        {"zero scale",
         Recipe(R"("p": {"parts": [{"box": [1, 1, 1], "scale": [1, 0, 1], "color": "#ffffff"}]})"),
         "pieces.p.parts[0].scale: a scale of 0 flattens the part away"},
        {"huge number", Recipe(R"("p": {"parts": [{"box": [1e300, 1, 1], "color": "#ffffff"}]})"),
         "pieces.p.parts[0].box[0]: number out of range"},
    };
    for (const Case& c : cases) {
        Built b = Load(c.text);
        EXPECT_FALSE(b.ok) << c.name;
        EXPECT_NE(b.error.find(c.expected), std::string::npos) << c.name << ": " << b.error;
        EXPECT_EQ(b.library.Size(), 0u) << c.name;
    }
}

TEST(PieceLibrary, AFileWithAnErrorAddsNothingAndNamesMayNotRepeatAcrossFiles) {
    PieceLibrary library;
    host::LoadErrors errors;
    ASSERT_TRUE(library.LoadText(Recipe(R"("a": {"parts": [{"box": [1, 1, 1], "color": "#ffffff"}]})"),
                                 "one.json", errors));
    EXPECT_FALSE(library.LoadText(
        Recipe(
            R"("b": {"parts": [{"box": [1, 1, 1], "color": "#ffffff"}]}, "c": {"parts": [{"piece": "x"}]})"),
        "two.json", errors));
    EXPECT_EQ(library.Size(), 1u);
    EXPECT_FALSE(library.LoadText(Recipe(R"("a": {"parts": [{"box": [1, 1, 1], "color": "#ffffff"}]})"),
                                  "three.json", errors));
    EXPECT_NE(
        errors.ToString().find("three.json: pieces.a: a piece of this name was loaded from another file"),
        std::string::npos)
        << errors.ToString();
    // A later file may build on an earlier one.
    EXPECT_TRUE(
        library.LoadText(Recipe(R"("d": {"parts": [{"piece": "a", "at": [1, 0, 0]}]})"), "four.json", errors))
        << errors.ToString();
    EXPECT_EQ(library.Size(), 2u);
}

}  // namespace
}  // namespace annelid::testing
