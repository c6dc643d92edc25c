#include "meshes/styles.h"

#include <gtest/gtest.h>

#include <string>

namespace annelid::testing {
namespace {

constexpr const char* kKinds[] = {
    "head",  "body",  "block",     "wall",     "glass",  "brittle",  "splitting", "goal",    "button", "line",
    "relay", "laser", "laserLink", "wireless", "piston", "expander", "bomb",      "counter", "crystal"};

TEST(ShippedStyles, LoadAndDressEveryKindOfObject) {
    host::LoadErrors errors;
    auto styles = LoadStyles(ANNELID_CONTENT_DIR, errors);
    ASSERT_NE(styles, nullptr) << errors.ToString();
    EXPECT_GE(styles->styles.size(), 2u);
    ASSERT_NE(styles->FindStyle("meadow"), nullptr);
    ASSERT_NE(styles->FindStyle("frost"), nullptr);
    EXPECT_EQ(styles->StyleOrDefault("no such style"), styles->FindStyle(styles->defaultStyle));
    for (const auto& [name, style] : styles->styles) {
        EXPECT_FALSE(style->world.floor0.empty()) << name;
        EXPECT_FALSE(style->world.floor1.empty()) << name;
        EXPECT_FALSE(style->world.wall.empty()) << name;
        EXPECT_NE(style->terrainMaterial, nullptr) << name;
        EXPECT_EQ(style->world.rotation, host::Vec3(-90.0f, 0.0f, 0.0f)) << name;
        for (const char* kind : kKinds) {
            const ObjectLook* look = style->Look(kind);
            ASSERT_NE(look, nullptr) << name << " " << kind;
            EXPECT_TRUE(look->mesh || look->edges) << name << " " << kind;
            EXPECT_NE(look->material, nullptr) << name << " " << kind;
        }
        for (const std::string& worm : style->wormMaterials)
            EXPECT_NE(style->Material(worm), nullptr) << worm;
        EXPECT_GE(style->wormMaterials.size(), 4u);
    }
}

TEST(ShippedStyles, StylesDifferInColourAndMayOverrideLooks) {
    host::LoadErrors errors;
    auto styles = LoadStyles(ANNELID_CONTENT_DIR, errors);
    ASSERT_NE(styles, nullptr) << errors.ToString();
    const LevelStyle& meadow = *styles->FindStyle("meadow");
    const LevelStyle& frost = *styles->FindStyle("frost");
    EXPECT_NE(meadow.world.color, frost.world.color);
    EXPECT_NE(meadow.world.powerColor, frost.world.powerColor);
    EXPECT_NE(meadow.Look("block")->edges, frost.Look("block")->edges);
    EXPECT_EQ(meadow.Look("line")->edges, frost.Look("line")->edges);
    // A style's own material wins over the shared one of the same name.
    EXPECT_NE(meadow.Material("solid"), frost.Material("solid"));
    EXPECT_EQ(meadow.Material("worm.red"), frost.Material("worm.red"));
}

TEST(ShippedStyles, GoalAndButtonAreToldApartByShape) {
    host::LoadErrors errors;
    auto styles = LoadStyles(ANNELID_CONTENT_DIR, errors);
    ASSERT_NE(styles, nullptr) << errors.ToString();
    auto goal = styles->pieces.Find("goal");
    auto button = styles->pieces.Find("button");
    ASSERT_TRUE(goal && button);
    // The goal carries a beacon high above the floor; the button is a flat plate.
    EXPECT_GT(goal->LocalBounds().max().y, 0.8f);
    EXPECT_LT(button->LocalBounds().max().y, 0.2f);
}

// The smallest set of texts that loads, for the broken variants below.
StyleTexts Minimal() {
    StyleTexts t;
    // Each text goes in with a file name, which is what the error messages below begin with, as in
    // "s.json: background: ...".
    t.recipes.push_back({"p.json", R"({"format": "annelid-meshes/1", "pieces": {
        "tile": {"parts": [{"box": [1, 0.1, 1], "color": "#888888"}]},
        "lamp": {"parts": [{"box": [0.5, 0.5, 0.5], "color": "#ffffff", "glow": true}]}}})"});
    // This string ends inside the "looks" object, so that the loop can append one entry per kind.
    std::string looks = R"({"format": "annelid-looks/1", "materials": {"m": {"color": "#ffffff"}},
        "wormMaterials": ["m"], "looseMaterial": "m",
        "edgeStyles": {"cells": {"dot": ["tile"]}}, "looks": {)";
    bool first = true;
    for (const char* kind : kKinds) {
        // The comma goes before each entry except the first, as JSON allows none after the last.
        // The spacing matters too: the broken variants search for passages such as "head":
        // {"mesh": "lamp" character by character.
        looks +=
            std::string(first ? "" : ", ") + "\"" + kind + "\": {\"mesh\": \"lamp\", \"material\": \"m\"}";
        first = false;
    }
    // Closes the "looks" object and then the root object.
    looks += "}}";
    t.looks = {"looks.json", looks};
    // Sides, corners and walls may be empty lists, while floor0 and floor1 need a piece each, as
    // the "no floor" variant shows.
    t.styles.push_back({"s.json", R"({"format": "annelid-style/1", "name": "s", "background": "#000000",
        "power": "#ffff00", "powerGrid": "#333333",
        "terrain": {"material": {"color": "#ffffff"}, "floor0": ["tile"], "floor1": ["tile"], "floor1sides": [],
                    "floor1corners": [], "wall": []}})"});
    return t;
}

TEST(StyleFiles, MinimalSetLoads) {
    host::LoadErrors errors;
    auto styles = LoadStyles(Minimal(), errors);
    ASSERT_NE(styles, nullptr) << errors.ToString();
    EXPECT_EQ(styles->defaultStyle, "s");
    EXPECT_EQ(styles->Find("mesh", "lamp"), styles->pieces.Find("lamp"));
    EXPECT_NE(styles->Find("edgeStyle", "cells"), nullptr);
    EXPECT_EQ(styles->Find("sound", "lamp"), nullptr);
}

TEST(StyleFiles, BrokenStylesSayWhereAndWhy) {
    struct Case {
        const char* name;
        std::string from, to;  // a replacement in the looks or style text
        bool inLooks;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown kind of look", "\"crystal\": {\"mesh\": \"lamp\", \"material\": \"m\"}",
         "\"crystal\": {\"mesh\": \"lamp\", \"material\": \"m\"}, \"x\": {}", true,
         "looks.json: looks: unknown key 'x'"},
        {"unknown mesh", "\"head\": {\"mesh\": \"lamp\"", "\"head\": {\"mesh\": \"lantern\"", true,
         "looks.json: looks.head.mesh: no mesh piece named 'lantern'"},
        {"unknown material", "\"goal\": {\"mesh\": \"lamp\", \"material\": \"m\"",
         "\"goal\": {\"mesh\": \"lamp\", \"material\": \"q\"", true,
         "looks.json: looks.goal.material: no material named 'q'"},
        {"unknown worm colour", "\"wormMaterials\": [\"m\"]", "\"wormMaterials\": [\"m\", \"z\"]", true,
         "looks.json: wormMaterials[1]: no material named 'z'"},
        {"unknown edge piece", "\"dot\": [\"tile\"]", "\"dot\": [\"tiles\"]", true,
         "looks.json: edgeStyles.cells.dot[0]: no mesh piece named 'tiles'"},
        {"bad background", "\"background\": \"#000000\"", "\"background\": \"black\"", false,
         "s.json: background: no colour named 'black'"},
        {"no floor", "\"floor0\": [\"tile\"]", "\"floor0\": []", false,
         "s.json: terrain: floor0 and floor1 need at least one piece each"},
        {"override with unknown edges", "\"name\": \"s\"",
         "\"name\": \"s\", \"looks\": {\"block\": {\"edges\": \"nope\", \"material\": \"m\"}}", false,
         "s.json: looks.block.edges: no edge style named 'nope'"},
        {"key given twice", "\"name\": \"s\"", "\"name\": \"s\", \"name\": \"t\"", false,
         "the key \"name\" is given twice in one object"},
        {"wrong format", "annelid-style/1", "annelid-style/0", false,
         "s.json: format: expected \"annelid-style/1\""},
    };
    for (const Case& c : cases) {
        StyleTexts t = Minimal();
        std::string& text = c.inLooks ? t.looks.second : t.styles[0].second;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        host::LoadErrors errors;
        EXPECT_EQ(LoadStyles(t, errors), nullptr) << c.name;
        EXPECT_NE(errors.ToString().find(c.expected), std::string::npos)
            << c.name << ": " << errors.ToString();
    }
}

TEST(StyleFiles, MissingContentFolderIsAnError) {
    host::LoadErrors errors;
    EXPECT_EQ(LoadStyles("/nonexistent/content", errors), nullptr);
    EXPECT_FALSE(errors.Empty());
}

}  // namespace
}  // namespace annelid::testing
