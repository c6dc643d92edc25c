#include "meshes/level_looks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/core/physics.h"
#include "host/core/scene.h"
#include "host/render/camera.h"
#include "host/render/mesh_filter.h"
#include "host/render/null_renderer.h"
#include "host/render/render_components.h"
#include "host/render/renderer.h"
#include "host/render/shader_globals.h"
#include "meshes/look_components.h"
#include "meshes/register_mesh_components.h"
#include "meshes/vanish_effects.h"
#include "meshes/worm_state_style.h"
#include "movement/pushable_controller.h"
#include "movement/register_movement_components.h"
#include "power/power_counter.h"
#include "power/power_line.h"
#include "power/power_transmitter_pluggable.h"
#include "power/power_worm_part.h"
#include "power/register_power_components.h"
#include "support/shipped_styles_test.h"
#include "world/head.h"
#include "world/register_world_components.h"
#include "world/world_holder.h"

namespace annelid::testing {
namespace {

// The level's terrain component as the loader makes it: the world and a style name.
class Terrain : public WorldHolder {
public:
    // BuildLevelLooks picks the style by this name; a name it does not know gives the default
    // style.
    std::string style;
    static void Describe(host::ComponentFields<Terrain>& f) {
        // The base describes its own fields first, so the world stays a field of this component
        // next to the style.
        WorldHolder::Describe(f);
        f.Field("style", &Terrain::style);
    }
};

// Stand-ins for the action components, known here only by their names.
template <int N>
class NamedAction : public host::Component {};

class LevelLooksTest : public ShippedStylesTest {
protected:
    LevelLooksTest() {
        RegisterWorldComponents(registry_);
        RegisterMovementComponents(registry_);
        RegisterPowerComponents(registry_);
        RegisterMeshComponents(registry_);
        host::RegisterRenderComponents(registry_);
        registry_.Add<Terrain>("WorldHandler");
        registry_.Add<NamedAction<0>>("ActionComplete");
        registry_.Add<NamedAction<1>>("ActionBomb");
        registry_.Add<NamedAction<2>>("ActionLaser");
        registry_.Add<NamedAction<3>>("ActionPushBodies");
        registry_.Add<NamedAction<4>>("ActionExpand");
        registry_.Add<NamedAction<5>>("EntityDestructible");
        registry_.Add<NamedAction<6>>("EntitySubdivideDestructible");
        scene_ = std::make_unique<host::Scene>(&registry_);
    }
    ~LevelLooksTest() override {
        WormStateStyle::materialLibrary = nullptr;
        host::ShaderGlobals::Clear();
    }

    // A 6x5 level: a border ring, one raised cell at (4, 2), the rest open.
    host::GameObject& Level(const std::string& style = "") {
        host::GameObject& root = scene_->NewObject("level");
        auto& terrain = root.AddComponent<Terrain>();
        terrain.style = style;
        World& w = terrain.world;
        w.width = 6;
        w.height = 5;
        // 6 * 5 = 30 cells, stored row by row: cell (x, y) is at x + y * 6, so the raised (4, 2)
        // is at index 16.
        w.terrain.assign(30, 0);
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (x == 0 || y == 0 || x == 5 || y == 4 || (x == 4 && y == 2))
                    w.terrain[static_cast<size_t>(x + y * 6)] = 1;
            }
        }
        return root;
    }

    // Puts an entity under the level root with its transform already on its cell, so nothing has
    // to glide into place. Grid y becomes world z: cell (2, 1) stands at (2, 0, 1). Left is the
    // way an unturned model faces, as its front points to -x.
    template <class E>
    E& Placed(host::GameObject& root, const char* name, host::Int2 at) {
        host::GameObject& object = scene_->NewObject(name, &root.transform());
        object.transform().SetLocalPosition(
            host::Vec3(static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)));
        auto& entity = object.AddComponent<E>();
        entity.position = at;
        entity.direction = host::Int2::Left();
        return entity;
    }

    // An object without a renderer reads as a null material, so the comparison reports it instead
    // of crashing.
    static std::shared_ptr<host::Material> MaterialOf(host::GameObject& object) {
        auto* r = object.GetComponent<host::Renderer>();
        return r ? r->SharedMaterial() : nullptr;
    }

    // Looks at direct children only and takes the first match, which is why nested parts are
    // reached one level at a time.
    static host::GameObject* Child(host::GameObject& object, const std::string& name) {
        for (host::Transform* t : object.transform().Children()) {
            if (t->gameObject().Name() == name)
                return &t->gameObject();
        }
        return nullptr;
    }

    // Declared before scene_ and so destroyed after it, because the scene was given its address.
    host::ComponentRegistry registry_;
    std::unique_ptr<host::Scene> scene_;
};

TEST_F(LevelLooksTest, KindComesFromTheComponentsAnObjectCarries) {
    struct Case {
        const char* name;
        std::vector<const char*> components;
        std::string_view kind;
        bool transparent = false;
    };
    const Case cases[] = {
        {"head", {"Head", "WormController", "PowerWormPart"}, "head"},
        {"body", {"Body", "PushableWormPartController"}, "body"},
        {"pushable block", {"Machine", "PushableController"}, "block"},
        {"fixed block", {"Machine"}, "wall"},
        {"glass wall", {"Machine"}, "glass", true},
        {"pushable glass", {"Machine", "PushableController"}, "block", true},
        {"brittle wall", {"Machine", "EntityDestructible"}, "brittle"},
        {"splitting wall", {"Machine", "EntitySubdivideDestructible"}, "splitting"},
        {"brittle crate", {"Machine", "PushableController", "EntityDestructible"}, "block"},
        {"goal", {"Machine", "PowerMachine", "ActionComplete"}, "goal"},
        {"button", {"Machine", "PowerButton"}, "button"},
        {"line", {"Entity", "PowerLine"}, "line"},
        {"relay", {"Machine", "PowerMachine"}, "relay"},
        {"pushable relay", {"Machine", "PushableController", "PowerMachine"}, "relay"},
        {"bomb", {"Machine", "PowerMachine", "ActionBomb"}, "bomb"},
        {"laser", {"Machine", "PowerMachine", "ActionLaser"}, "laser"},
        {"piston", {"Machine", "PowerMachine", "ActionPushBodies", "ActionExpand"}, "piston"},
        {"expander", {"Machine", "PowerMachine", "ActionExpand"}, "expander"},
        {"counter", {"Machine", "PowerCounter"}, "counter"},
        {"crystal", {"Machine", "PowerTransmitterMystic"}, "crystal"},
        {"laser link", {"Machine", "PowerMachine", "LaserTransmission"}, "laserLink"},
        {"wireless", {"Machine", "PowerMachine", "WirelessTransmission"}, "wireless"},
        {"marker", {"EndPoint"}, ""},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        host::GameObject& object = scene_->NewObject(c.name);
        for (const char* type : c.components) {
            auto* added = object.AddComponent(type);
            ASSERT_NE(added, nullptr) << type;
            if (auto* controller = dynamic_cast<PushableController*>(added))
                controller->pushable = true;
        }
        if (c.transparent)
            object.GetComponent<Machine>()->transparent = true;
        EXPECT_EQ(LookKind(object), c.kind) << c.name;
    }
}

TEST_F(LevelLooksTest, StyleNameComesFromTheTerrainComponent) {
    EXPECT_EQ(LevelStyleName(Level("frost")), "frost");
    EXPECT_EQ(BuildLevelLooks(*scene_, Level("frost"), *styles_), styles_->FindStyle("frost"));
    // "nowhere" is not a style, so the default one must come back rather than null.
    EXPECT_EQ(BuildLevelLooks(*scene_, Level("nowhere"), *styles_),
              styles_->FindStyle(styles_->defaultStyle));
}

TEST_F(LevelLooksTest, TerrainAndObjectsAreDressed) {
    host::GameObject& root = Level("meadow");
    Head& head = Placed<Head>(root, "w1", {2, 1});
    Body& body = Placed<Body>(root, "w1b1", {1, 1});
    // Never linked to a head, so it serves as the control for the recolouring below.
    Body& loose = Placed<Body>(root, "loose", {3, 3});
    Head& second = Placed<Head>(root, "w2", {1, 3});
    Machine& block = Placed<Machine>(root, "block", {3, 2});
    // Cells are offsets from the entity's position.
    block.cells = MakeCells({{0, 0}, {1, 0}});
    block.gameObject().AddComponent<PushableController>().pushable = true;
    Entity& line = Placed<Entity>(root, "wire", {1, 2});
    line.globalDir = true;
    auto& power = line.gameObject().AddComponent<PowerLine>();
    // Offsets 0 to 3 from (1, 2) cover x = 1 to 4, so the line ends on the raised cell.
    power.source = MakeCells({{0, 0}, {1, 0}, {2, 0}, {3, 0}});

    const LevelStyle* style = BuildLevelLooks(*scene_, root, *styles_);
    ASSERT_EQ(style, styles_->FindStyle("meadow"));

    auto* terrain = root.GetComponent<host::MeshFilter>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_GT(terrain->SharedMesh()->VertexCount(), 0u);
    EXPECT_EQ(MaterialOf(root), style->terrainMaterial);
    // The style's power colours go to the shader globals, not to a single material, so that all
    // shaders can read them.
    EXPECT_EQ(host::ShaderGlobals::GetColor("_POWER"), style->world.powerColor);
    EXPECT_EQ(host::ShaderGlobals::GetColor("_POWER_GRID"), style->world.powerGridColor);

    // Heads that name no colour get the style's worm colours in order.
    EXPECT_EQ(head.pickupMaterial, style->wormMaterials[0]);
    EXPECT_EQ(second.pickupMaterial, style->wormMaterials[1]);
    // Each step of the chain Model, Neck, Bone, Eye is asserted, because the next lookup
    // dereferences it.
    host::GameObject* model = Child(head.gameObject(), "Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(MaterialOf(*model), style->Material(style->wormMaterials[0]));
    host::GameObject* neck = Child(*model, "Neck");
    ASSERT_NE(neck, nullptr);
    host::GameObject* bone = Child(*neck, "Bone");
    ASSERT_NE(bone, nullptr);
    host::GameObject* eyes = Child(*bone, "Eye");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(MaterialOf(*eyes), style->Material("eyes"));
    // The head's own code lights the worm through headRenderer, so dressing must point it at the
    // new model.
    EXPECT_EQ(head.headRenderer.Get(), model);

    // Bodies show the loose colour until a head links them, then the head's.
    host::GameObject* bodyModel = Child(body.gameObject(), "Model");
    ASSERT_NE(bodyModel, nullptr);
    EXPECT_EQ(MaterialOf(*bodyModel), style->Material(style->looseMaterial));
    // The colour changes within this call; no frame is stepped before the check.
    head.AddBody(body);
    EXPECT_EQ(MaterialOf(*bodyModel), style->Material(style->wormMaterials[0]));
    EXPECT_EQ(MaterialOf(*Child(loose.gameObject(), "Model")), style->Material(style->looseMaterial));

    // Selecting the head lights its model through the rules' own seam.
    head.Select();
    // The value is read from the renderers, since worms can share a material and only the selected
    // one may light up.
    EXPECT_FLOAT_EQ(model->GetComponent<host::Renderer>()->PropertyValues().GetFloat("_SEL"), 1.0f);
    EXPECT_FLOAT_EQ(eyes->GetComponent<host::Renderer>()->PropertyValues().GetFloat("_SEL"), 1.0f);

    host::GameObject* blockModel = Child(block.gameObject(), "Model");
    ASSERT_NE(blockModel, nullptr);
    const auto blockMesh = blockModel->GetComponent<host::MeshFilter>()->SharedMesh();
    ASSERT_NE(blockMesh, nullptr);
    // Two cells, each a crate core with one arm toward the other.
    EXPECT_NEAR(blockMesh->LocalBounds().min().x, -0.43f, 0.01f);
    EXPECT_NEAR(blockMesh->LocalBounds().max().x, 1.43f, 0.01f);

    auto* lineMesh = line.gameObject().GetComponent<host::MeshFilter>();
    ASSERT_NE(lineMesh, nullptr);
    ASSERT_NE(lineMesh->SharedMesh(), nullptr);
    EXPECT_EQ(lineMesh->SharedMesh()->Name(), "Hello");
    // The last cell lies on the raised (4, 2): the line climbs a ramp up to height 1.
    EXPECT_NEAR(lineMesh->SharedMesh()->LocalBounds().max().y, 1.04f, 0.02f);
}

TEST_F(LevelLooksTest, PowerStateShowsInTheGlowOfLinesAndMachines) {
    host::GameObject& root = Level();
    Entity& line = Placed<Entity>(root, "wire", {1, 1});
    line.globalDir = true;
    auto& power = line.gameObject().AddComponent<PowerLine>();
    power.source = MakeCells({{0, 0}, {1, 0}});
    Machine& relay = Placed<Machine>(root, "relay", {3, 1});
    auto& node = relay.gameObject().AddComponent<PowerMachine>();
    // The relay stands at (3, 1), so this socket faces (2, 1), the last cell of the wire.
    node.sockets = MakeCells({{-1, 0}});
    BuildLevelLooks(*scene_, root, *styles_);

    auto active = [](host::GameObject& object) {
        // Takes the first renderer found in the object's hierarchy, so the same helper serves the
        // line and the relay however their parts are arranged.
        return object.GetComponentInChildren<host::Renderer>()->PropertyValues().GetFloat("_Active");
    };
    // Stepped once before the power comes on, so the zeros below are the unpowered look and the
    // ones after it a real change.
    scene_->Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(active(line.gameObject()), 0.0f);
    EXPECT_FLOAT_EQ(active(relay.gameObject()), 0.0f);
    // Set directly, without a power network: the test is about showing the state, not working it
    // out.
    power.isPowered = true;
    node.isPowered = true;
    scene_->Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(active(line.gameObject()), 1.0f);
    EXPECT_FLOAT_EQ(active(relay.gameObject()), 1.0f);
    // The relay's wire reaches for its one socket only.
    int shownArms = 0;
    for (host::Transform* t : relay.transform().Children())
        shownArms += t->gameObject().Name() == "Wire" && t->gameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownArms, 1);
}

TEST_F(LevelLooksTest, ObjectsFollowTheirCellsAndShapes) {
    host::GameObject& root = Level();
    Machine& block = Placed<Machine>(root, "block", {2, 2});
    block.gameObject().AddComponent<PushableController>().pushable = true;
    Head& head = Placed<Head>(root, "head", {1, 1});
    BuildLevelLooks(*scene_, root, *styles_);
    // Lets the objects settle on their first cells, so that what follows is a change seen by a
    // dressed, running level.
    scene_->Step(1.0 / 60.0);

    block.position = {3, 2};
    head.direction = host::Int2::Up();
    // One second of frames, enough for the move and the turn to come to rest within the tolerance
    // of 1e-3.
    for (int i = 0; i < 60; ++i)
        scene_->Step(1.0 / 60.0);
    // Cell (3, 2) is open floor, so the block ends at height 0.
    EXPECT_NEAR(glm::length(block.transform().LocalPosition() - host::Vec3(3, 0, 2)), 0.0f, 1e-3f);
    // Facing up turns the model's front (-x) toward +z.
    EXPECT_NEAR(glm::length(head.transform().Rotation() * host::Vec3(-1, 0, 0) - host::Vec3(0, 0, 1)), 0.0f,
                1e-3f);

    host::GameObject* model = Child(block.gameObject(), "Model");
    const auto before = model->GetComponent<host::MeshFilter>()->SharedMesh()->VertexCount();
    // Unlike the move, a new shape needs a single frame. The mesh is fetched again afterwards, as
    // the rebuild may have put another one in its place, and the second cell must add vertices.
    block.cells = MakeCells({{0, 0}, {0, 1}});
    scene_->Step(1.0 / 60.0);
    EXPECT_GT(model->GetComponent<host::MeshFilter>()->SharedMesh()->VertexCount(), before);
}

TEST_F(LevelLooksTest, WormsTaperTowardTheTail) {
    host::GameObject& root = Level();
    Head& head = Placed<Head>(root, "head", {4, 1});
    std::vector<Body*> bodies;
    for (int i = 0; i < 3; ++i)
        bodies.push_back(&Placed<Body>(root, "body", {3 - i, 1}));
    Body& loose = Placed<Body>(root, "loose", {2, 3});
    BuildLevelLooks(*scene_, root, *styles_);
    for (Body* b : bodies)
        head.AddBody(*b);
    scene_->Step(1.0 / 60.0);
    float last = head.gameObject().GetComponent<WormTaper>()->Factor();
    EXPECT_FLOAT_EQ(last, 1.0f);
    for (Body* b : bodies) {
        const float f = b->gameObject().GetComponent<WormTaper>()->Factor();
        // Every body must be strictly thinner than the part before it; starting from the head's
        // 1.0, equal factors would fail.
        EXPECT_LT(f, last);
        last = f;
        // The factor must also reach the model: its local y scale is compared, not just the
        // number.
        EXPECT_FLOAT_EQ(Child(b->gameObject(), "Model")->transform().LocalScale().y, f);
    }
    // A body without a head has no place in a worm and keeps a fixed factor.
    EXPECT_FLOAT_EQ(loose.gameObject().GetComponent<WormTaper>()->Factor(), 0.86f);
}

TEST_F(LevelLooksTest, AGoalsPylonIsDrawnOnTheCellItHolds) {
    host::GameObject& root = Level();
    Entity& goal = Placed<Entity>(root, "goal", {2, 2});
    goal.gameObject().AddComponent<NamedAction<0>>();
    goal.cells = MakeCells({{1, 0}});
    BuildLevelLooks(*scene_, root, *styles_);
    host::GameObject* pylon = Child(goal.gameObject(), "Held");
    ASSERT_NE(pylon, nullptr) << "the pylon blocks its cell and must be seen there";
    EXPECT_EQ(pylon->transform().Position(), host::Vec3(3, 0, 2));
    const auto mesh = pylon->GetComponent<host::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    // As tall as a wall, so it reads as solid rather than floor.
    EXPECT_GT(mesh->LocalBounds().max().y, 0.8f);
}

TEST_F(LevelLooksTest, TheSelectedHeadHasARingAndEveryHeadCanBePointedAt) {
    host::GameObject& root = Level();
    Head& first = Placed<Head>(root, "first", {1, 1});
    Head& second = Placed<Head>(root, "second", {3, 3});
    BuildLevelLooks(*scene_, root, *styles_);
    first.Select();
    scene_->Step(1.0 / 60.0);
    host::GameObject* firstRing = Child(first.gameObject(), "Selected");
    host::GameObject* secondRing = Child(second.gameObject(), "Selected");
    ASSERT_NE(firstRing, nullptr);
    ASSERT_NE(secondRing, nullptr);
    EXPECT_TRUE(firstRing->ActiveSelf());
    EXPECT_FALSE(secondRing->ActiveSelf());
    first.Deselect();
    second.Select();
    scene_->Step(1.0 / 60.0);
    EXPECT_FALSE(firstRing->ActiveSelf());
    EXPECT_TRUE(secondRing->ActiveSelf());

    // A ray from above the head's cell, slanted as the level camera looks, finds that head.
    for (Head* head : {&first, &second}) {
        const host::Vec3 cell(static_cast<float>(head->position.x), 0.0f,
                              static_cast<float>(head->position.y));
        const host::Vec3 down =
            glm::normalize(host::Vec3(0.0f, -std::sin(glm::radians(70.0f)), std::cos(glm::radians(70.0f))));
        auto hit =
            host::Raycast(*scene_, host::Ray{cell + host::Vec3(0.2f, 0.3f, 0.1f) - down * 10.0f, down});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(&hit->collider->gameObject(), &head->gameObject());
    }
}

TEST_F(LevelLooksTest, AnObjectThatJoinsInPlayIsDressedOnce) {
    host::GameObject& root = Level();
    Head& head = Placed<Head>(root, "head", {2, 1});
    BuildLevelLooks(*scene_, root, *styles_);
    Body& grown = Placed<Body>(root, "grown", {1, 1});
    const LevelStyle& style = *styles_->StyleOrDefault("");
    EXPECT_TRUE(DressLevelObject(*scene_, grown.gameObject(), style));
    host::GameObject* model = Child(grown.gameObject(), "Model");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(DressLevelObject(*scene_, grown.gameObject(), style)) << "dressed already";
    EXPECT_EQ(grown.transform().ChildCount(), 1);
    head.AddBody(grown);
    EXPECT_EQ(MaterialOf(*model), style.Material(head.pickupMaterial));
    EXPECT_FALSE(DressLevelObject(*scene_, head.gameObject(), style));
}

TEST_F(LevelLooksTest, ASegmentThatCarriesPowerWearsABandThatGlowsWithIt) {
    host::GameObject& root = Level();
    Head& conducting = Placed<Head>(root, "conducting", {1, 1});
    conducting.gameObject().AddComponent<PowerWormPart>();
    Body& body = Placed<Body>(root, "body", {1, 2});
    body.gameObject().AddComponent<PowerWormPart>();
    Head& plain = Placed<Head>(root, "plain", {3, 3});
    BuildLevelLooks(*scene_, root, *styles_);
    for (Worm* segment : std::initializer_list<Worm*>{&conducting, &body}) {
        host::GameObject* band = Child(*Child(segment->gameObject(), "Model"), "Conductor");
        ASSERT_NE(band, nullptr) << segment->gameObject().Name();
        // Drawn in glowing vertices only: the power state is all it shows.
        const auto mesh = band->GetComponent<host::MeshFilter>()->SharedMesh();
        ASSERT_NE(mesh, nullptr);
        for (const host::Color& c : mesh->Colors())
            EXPECT_EQ(c.a, 0.0f);
    }
    EXPECT_EQ(Child(*Child(plain.gameObject(), "Model"), "Conductor"), nullptr);
}

TEST_F(LevelLooksTest, ACounterShowsItsCountAsPips) {
    host::GameObject& root = Level();
    Machine& machine = Placed<Machine>(root, "counter", {2, 2});
    auto& counter = machine.gameObject().AddComponent<PowerCounter>();
    counter.countSize = 3;
    counter.currentCount = 1;
    BuildLevelLooks(*scene_, root, *styles_);
    scene_->Step(1.0 / 60.0);
    std::vector<host::GameObject*> lit;
    for (host::Transform* child : machine.transform().Children()) {
        if (child->gameObject().Name() == "PipLit")
            lit.push_back(&child->gameObject());
    }
    ASSERT_EQ(lit.size(), 3u) << "one pip for every step the counter needs";
    const std::vector<int> counts{1, 3, 0, 2};
    for (int taken : counts) {
        counter.currentCount = taken;
        scene_->Step(1.0 / 60.0);
        for (size_t i = 0; i < lit.size(); ++i)
            EXPECT_EQ(lit[i]->ActiveSelf(), static_cast<int>(i) < taken)
                << "pip " << i << " at count " << taken;
    }
}

TEST_F(LevelLooksTest, WhatIsBlownUpOrCutAwayLeavesAShortPuff) {
    host::GameObject& root = Level();
    Head& head = Placed<Head>(root, "head", {1, 1});
    Machine& bar = Placed<Machine>(root, "bar", {3, 1});
    bar.cells = MakeCells({{0, 0}, {0, 1}, {0, 2}});
    bar.gameObject().AddComponent<NamedAction<6>>();  // splits
    Machine& piston = Placed<Machine>(root, "piston", {1, 3});
    piston.cells = MakeCells({{0, 0}, {1, 0}});
    World& world = root.GetComponent<Terrain>()->world;
    world.entities = {&head, &bar, &piston};
    BuildLevelLooks(*scene_, root, *styles_);
    auto* effects = root.GetComponent<VanishEffects>();
    ASSERT_NE(effects, nullptr);
    scene_->Step(1.0 / 60.0);

    piston.cells = MakeCells({{0, 0}});
    scene_->Step(1.0 / 60.0);
    EXPECT_EQ(effects->Playing(), 0u) << "a piston drawing back loses nothing";
    bar.cells = MakeCells({{0, 0}, {0, 2}});
    scene_->Step(1.0 / 60.0);
    EXPECT_EQ(effects->Playing(), 1u) << "one cell cut out of the bar";
    head.destroyed = true;
    scene_->Step(1.0 / 60.0);
    EXPECT_EQ(effects->Playing(), 2u);
    for (int i = 0; i < 60; ++i)
        scene_->Step(1.0 / 60.0);
    EXPECT_EQ(effects->Playing(), 0u) << "the puffs are short";
    head.destroyed = false;
    scene_->Step(1.0 / 60.0);
    EXPECT_EQ(effects->Playing(), 0u) << "coming back needs no explaining";
}

TEST_F(LevelLooksTest, DressedLevelIsDrawn) {
    host::GameObject& root = Level();
    Placed<Head>(root, "head", {1, 1});
    // A Machine with no other component is dressed as a wall.
    Placed<Machine>(root, "wall", {2, 2});
    BuildLevelLooks(*scene_, root, *styles_);
    host::GameObject& eye = scene_->NewObject("camera");
    // Above the level and centred on its width, as the cells run from x = 0 to 5, and tilted 70
    // degrees down toward the floor.
    eye.transform().SetPosition({2.5f, 8, -3});
    eye.transform().SetRotation(host::Euler(70, 0, 0));
    eye.AddComponent<host::Camera>();
    scene_->Step(1.0 / 60.0);
    host::NullRenderer renderer;
    // NullRenderer keeps a record of its draws, which can be looked up by the name of the object
    // drawn.
    renderer.Render(*scene_, {320, 200, 0});
    EXPECT_FALSE(renderer.DrawsOf("level").empty());
    EXPECT_FALSE(renderer.DrawsOf("Model").empty());
    // The small parts of the head are checked by name, since a missing one would not show in the
    // draws of "Model".
    for (const char* part : {"Bone", "Eye", "OtherEye", "Lids"})
        EXPECT_FALSE(renderer.DrawsOf(part).empty()) << part;
    // Validate returns an empty string for a sound mesh. The checks above make sure that this loop
    // has draws to go through.
    for (const host::RecordedDraw& draw : renderer.LastFrame().draws)
        EXPECT_EQ(draw.mesh->Validate(), "") << draw.objectName;
}

}  // namespace
}  // namespace annelid::testing
