#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/core/template_loader.h"

namespace annelid::testing {
namespace {

using namespace host;

enum class Kind { Small, Large };

// Used as the item type of a list field. Its own field list lets the parser read each item and
// reject unknown keys.
struct Spawn {
    Int2 cell;
    int count = 1;
    static void Describe(RecordFields<Spawn>& f) {
        f.Field("cell", &Spawn::cell).Field("count", &Spawn::count);
    }
    // Lets whole lists of spawns be compared with EXPECT_EQ.
    bool operator==(const Spawn&) const = default;
};

class Crate : public Component {
public:
    int weight = 1;
    float speed = 0.5f;
    std::string label;
    Kind kind = Kind::Small;
    Vec3 offset{0.0f};
    Color tint{1, 1, 1, 1};
    // The list is const behind a shared pointer, so changing it means assigning a new one.
    std::shared_ptr<const std::vector<Int2>> cells;
    std::vector<Spawn> spawns;
    // Both pointers are written as paths in a template: this one resolves to the Crate on the
    // named object, the next to the object itself.
    Crate* partner = nullptr;
    GameObject* model = nullptr;
    int runtimeOnly = 0;  // not authored: a copy starts fresh
    int hits = 0;

    // These names are the keys used in template files, and copying carries over the listed fields.
    // Members left out, such as runtimeOnly, start from their defaults in a copy.
    static void Describe(ComponentFields<Crate>& f) {
        f.Field("weight", &Crate::weight)
            .Field("speed", &Crate::speed)
            .Field("label", &Crate::label)
            .Field("kind", &Crate::kind)
            .Field("offset", &Crate::offset)
            .Field("tint", &Crate::tint)
            .Field("cells", &Crate::cells)
            .Field("spawns", &Crate::spawns)
            .Field("partner", &Crate::partner)
            .Field("model", &Crate::model)
            .Method("Hit", &Crate::Hit);
    }
    void Hit() { ++hits; }
};

}  // namespace
}  // namespace annelid::testing

HOST_ENUM_NAMES(annelid::testing::Kind, {"Small", annelid::testing::Kind::Small},
                {"Large", annelid::testing::Kind::Large});

namespace annelid::testing {
namespace {

using namespace host;

// Reference paths start below the root: "Lid/Model" is a grandchild, and the empty path is the
// root itself. Crate and Lid thus point at each other, so links can only be resolved once the
// whole tree exists.
const char* kCrateFile = R"({
  "name": "Crate",
  "root": {
    "name": "Crate", "tag": "Box", "layer": 3,
    "rotation": [0, 90, 0],
    "components": [{"type": "Crate", "fields": {
        "weight": 4, "speed": 2, "label": "heavy", "kind": "Large", "offset": [1, 2, 3], "tint": "#ff000080",
        "cells": [[0, 0], [1, 0]], "spawns": [{"cell": [2, 3], "count": 2}],
        "partner": {"$ref": "Lid"}, "model": {"$ref": "Lid/Model"}}}],
    "children": [
      {"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Crate", "fields": {"partner": {"$ref": ""}}}],
       "children": [{"name": "Model", "active": false}]}
    ]
  }
})";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { registry.Add<Crate>("Crate"); }
    ObjectTemplate Load(const char* text) {
        host::LoadErrors errors;
        auto t = ParseTemplate(text, "crate.json", registry, errors);
        EXPECT_TRUE(t.has_value()) << errors.ToString();
        return t.value_or(ObjectTemplate{});
    }
    ComponentRegistry registry;
    Scene scene{&registry};
};

TEST_F(TemplateTest, InstantiateSetsAuthoredValuesAndLinksWithinTheTree) {
    ObjectTemplate crateTemplate = Load(kCrateFile);
    GameObject& go = scene.Instantiate(crateTemplate, {5, 0, 7}, Quat(1, 0, 0, 0));
    Crate* crate = go.GetComponent<Crate>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->weight, 4);
    EXPECT_FLOAT_EQ(crate->speed, 2.0f);
    EXPECT_EQ(crate->kind, Kind::Large);
    EXPECT_EQ(crate->offset, Vec3(1, 2, 3));
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(crate->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(*crate->cells, (std::vector<Int2>{{0, 0}, {1, 0}}));
    EXPECT_EQ(crate->spawns, (std::vector<Spawn>{{{2, 3}, 2}}));
    GameObject* lid = go.transform().GetChild(0) ? &go.transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(crate->partner, lid->GetComponent<Crate>());
    EXPECT_EQ(lid->GetComponent<Crate>()->partner, crate);
    EXPECT_EQ(crate->model, &lid->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(crate->model->ActiveSelf());
    EXPECT_EQ(go.Tag(), "Box");
    EXPECT_EQ(go.Layer(), 3);
    EXPECT_EQ(go.transform().Position(), Vec3(5, 0, 7));
    // The lid sits 1 above the root. A yaw leaves that offset alone, so the sum is (5, 0, 7) + (0,
    // 1, 0) whatever the root's yaw.
    EXPECT_EQ(lid->transform().Position(), Vec3(5, 1, 7));
}

TEST_F(TemplateTest, CopiesAreIndependentOfTheOriginalAndTheTemplate) {
    ObjectTemplate crateTemplate = Load(kCrateFile);
    GameObject& original = scene.Instantiate(crateTemplate, {0, 0, 0}, Quat(1, 0, 0, 0));
    Crate& source = *original.GetComponent<Crate>();
    source.weight = 9;  // current values are what a copy takes
    source.runtimeOnly = 42;
    // Differs from the list in the template, so the comparison below shows that the copy reads the
    // live object.
    source.cells = std::make_shared<const std::vector<Int2>>(std::vector<Int2>{{3, 3}});

    GameObject& copy = scene.Copy(original, {2, 0, 0}, Quat(1, 0, 0, 0));
    Crate& copied = *copy.GetComponent<Crate>();
    EXPECT_EQ(copied.weight, 9);
    EXPECT_EQ(copied.runtimeOnly, 0);
    EXPECT_EQ(*copied.cells, *source.cells);
    EXPECT_NE(copied.cells.get(), source.cells.get());  // a list of its own
    // Links inside the copied tree point into the copy.
    GameObject& copiedLid = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copied.partner, copiedLid.GetComponent<Crate>());
    EXPECT_EQ(copiedLid.GetComponent<Crate>()->partner, &copied);
    EXPECT_EQ(copied.model, &copiedLid.transform().GetChild(0)->gameObject());

    // Changes the copy and then looks at the source, to show that neither the number nor the list
    // of spawns is shared.
    copied.weight = 1;
    copied.spawns.push_back({{0, 0}, 1});
    EXPECT_EQ(source.weight, 9);
    EXPECT_EQ(source.spawns.size(), 1u);
    GameObject& fresh = scene.Instantiate(crateTemplate, {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(fresh.GetComponent<Crate>()->weight, 4);
    // The template still holds the authored 4, after the source was set to 9 and the copy to 1.
    EXPECT_EQ(crateTemplate.root.components[0].fields.at("weight"), FieldValue(4));
}

TEST_F(TemplateTest, CopyKeepsLinksToObjectsOutsideTheCopiedTree) {
    ObjectTemplate crateTemplate = Load(kCrateFile);
    GameObject& original = scene.Instantiate(crateTemplate, {0, 0, 0}, Quat(1, 0, 0, 0));
    GameObject& lid = original.transform().GetChild(0)->gameObject();
    // Copies only the lid and puts it under the same parent. The lid's partner is the root, which
    // lies outside the copied part, so the link must still lead to the original root.
    GameObject& lidCopy = scene.Copy(lid, &original.transform());
    EXPECT_EQ(lidCopy.GetComponent<Crate>()->partner, original.GetComponent<Crate>());
    // The original lid has index 0, so the copy is appended after it.
    EXPECT_EQ(lidCopy.transform().GetSiblingIndex(), 1);
}

TEST_F(TemplateTest, NamedMethodsAreCallableThroughTheRegistry) {
    GameObject& go = scene.NewObject("x");
    Component* crate = go.AddComponent("Crate");
    ASSERT_NE(crate, nullptr);
    // The method is looked up through the component's registered type, so the caller needs only
    // the base class and a name. A method without a parameter is called with an empty value.
    const ComponentMethod* hit = crate->Type()->FindMethod("Hit");
    ASSERT_NE(hit, nullptr);
    (*hit)(*crate, FieldValue());
    EXPECT_EQ(static_cast<Crate*>(crate)->hits, 1);
    // An unknown type name gives null and does not stop the program.
    EXPECT_EQ(go.AddComponent("NoSuchType"), nullptr);
}

TEST_F(TemplateTest, BadFilesNameTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* expected;  // a part of the errors
    };
    std::vector<Case> cases = {
        {"{ \"name\": \"A\", \"root\": {\"name\": \"A\",, } }", "crate.json: line 1, column 37"},
        {R"({"root": {"name": "A"}})", "needs a \"name\""},
        {R"({"name": "A", "name": "B", "root": {"name": "A"}})",
         "crate.json: line 1, column 15: the key \"name\" is given twice in one object"},
        {R"({"name": "A", "root": {"name": "A", "colour": 1}})", "object 'A': unknown key 'colour'"},
        {R"({"name": "A", "root": {"name": "A", "components": [{"type": "Crat"}]}})",
         "object 'A': unknown component type 'Crat'"},
        {R"({"name": "A", "root": {"name": "A", "children": [{"name": "B", "components": [{"type": "Crate", "fields": {"wieght": 1}}]}]}})",
         "object 'A/B', component 'Crate', field 'wieght': no such field"},
        {R"({"name": "A", "root": {"name": "A", "components": [{"type": "Crate", "fields": {"weight": "heavy"}}]}})",
         "field 'weight': expected an integer, got a string"},
        {R"({"name": "A", "root": {"name": "A", "components": [{"type": "Crate", "fields": {"kind": "Huge"}}]}})",
         "unknown value 'Huge' (expected one of Small, Large)"},
        {R"({"name": "A", "root": {"name": "A", "components": [{"type": "Crate", "fields": {"cells": [[0, 0], [1]]}}]}})",
         "field 'cells': item 1: expected a cell"},
        {R"({"name": "A", "root": {"name": "A", "components": [{"type": "Crate", "fields": {"partner": {"$ref": "Nope"}}}]}})",
         "no object at path 'Nope'"},
        {R"({"name": "A", "root": {"name": "A", "components": [{"type": "Crate", "fields": {"spawns": [{"cel": [0, 0]}]}}]}})",
         "field 'spawns': item 0: unknown field 'cel'"},
        {R"({"name": "A", "root": {"name": "A", "layer": 40}})", "\"layer\" must be an integer from 0 to 31"},
    };
    for (const Case& c : cases) {
        host::LoadErrors errors;
        auto t = ParseTemplate(c.text, "crate.json", registry, errors);
        EXPECT_FALSE(t.has_value()) << c.text;
        EXPECT_NE(errors.ToString().find(c.expected), std::string::npos)
            << "errors was: " << errors.ToString();
        EXPECT_EQ(errors.ToString().rfind("crate.json: ", 0), 0u) << errors.ToString();
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);  // checking builds nothing in the scene
}

TEST_F(TemplateTest, ALibraryWithOneBadFileLoadsNothing) {
    auto folder =
        std::filesystem::temp_directory_path() / ("annelid-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / name) << text; };
    write("a.json", kCrateFile);
    TemplateLibrary library;
    host::LoadErrors errors;
    ASSERT_TRUE(library.LoadFolder(folder, registry, errors)) << errors.ToString();
    EXPECT_NE(library.Find("Crate"), nullptr);
    write("b.json", R"({"name": "Crate", "root": {"name": "Other"}})");
    TemplateLibrary second;
    EXPECT_FALSE(second.LoadFolder(folder, registry, errors));
    EXPECT_NE(errors.ToString().find("already used"), std::string::npos) << errors.ToString();
    EXPECT_EQ(second.Count(), 0u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace annelid::testing
