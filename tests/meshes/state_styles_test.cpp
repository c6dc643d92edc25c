#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "host/core/scene.h"
#include "host/render/mesh_filter.h"
#include "host/render/particle_system.h"
#include "host/render/renderer.h"
#include "mesh_markers.h"
#include "meshes/connected_object.h"
#include "meshes/machine_state_modifier.h"
#include "meshes/mesh_coloration_property.h"
#include "meshes/one_cell_wire.h"
#include "meshes/worm_state_style.h"
#include "movement/pushable_controller.h"
#include "power/power_transmitter_pluggable.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

// An asset source made of a plain map, so a test decides which names exist. Another kind or an
// unknown name gives null. The std::less<> comparator lets a string_view be looked up without
// first making a string of it.
class Materials : public host::IAssetResolver {
public:
    std::map<std::string, std::shared_ptr<host::Material>, std::less<>> byName;
    std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const override {
        auto it = byName.find(name);
        return kind == "material" && it != byName.end() ? it->second : nullptr;
    }
};

std::shared_ptr<host::Material> Named(std::string name, host::Color color) {
    auto m = std::make_shared<host::Material>(std::string(host::Material::kLitShader), name);
    m->SetColor(color);
    return m;
}

// A scene with a head that hands out "red" and one loose body segment. Both are owned by the
// scene; the fixture's pointers only refer to them.
class WormStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        materials_.byName["red"] = Named("red", {0.8f, 0.1f, 0.1f, 0.5f});
        // The library pointer is static and so outlives this fixture, while the object it points
        // to is a member. TearDown must clear it, or the next user would read a destroyed map.
        WormStateStyle::materialLibrary = &materials_;
        head_ = &scene_.NewObject("head").AddComponent<Head>();
        head_->pickupMaterial = "red";
        body_ = &Segment("body");
    }
    void TearDown() override { WormStateStyle::materialLibrary = nullptr; }

    // Builds a segment as the style expects it: the worm part, style and particles on the object
    // itself, the mesh filter and renderer on a child. The default look is grey, so it can't be
    // mistaken for the red of the head.
    WormStateStyle& Segment(const char* name) {
        host::GameObject& object = scene_.NewObject(name);
        object.AddComponent<Body>();
        host::GameObject& model = scene_.NewObject("model", &object.transform());
        auto& style = object.AddComponent<WormStateStyle>();
        style.representation = &model.AddComponent<host::MeshFilter>();
        model.AddComponent<host::MeshRenderer>();
        style.particleSystem = &object.AddComponent<host::ParticleSystem>();
        style.defautMaterial = grey_;
        style.defaultColor = {0.3f, 0.3f, 0.3f, 1.0f};
        style.directionalMesh = Marker(kRed);
        style.undirectionalMesh = Marker(kBlue);
        return style;
    }
    // Finds the Body through its base type, which is what the head's calls and OnParent take. The
    // result is not checked, so the style must sit on an object with a worm part, as those from
    // Segment do.
    Worm& WormOf(WormStateStyle& style) { return *style.gameObject().GetComponent<Worm>(); }

    host::Scene scene_;
    Materials materials_;
    std::shared_ptr<host::Material> grey_ = Named("grey", {0.5f, 0.5f, 0.5f, 1.0f});
    Head* head_ = nullptr;
    WormStateStyle* body_ = nullptr;
};

TEST_F(WormStyleTest, PickedUpBodyTakesTheHeadsColourWithLighterParticles) {
    head_->AddBody(WormOf(*body_));
    EXPECT_EQ(body_->CurrentMaterialAsset(), materials_.byName["red"]);
    EXPECT_EQ(body_->CurrentMaterial(), "red");
    // The particles get each channel of the material colour plus 0.15, alpha included: 0.8 becomes
    // 0.95, 0.1 becomes 0.25 and 0.5 becomes 0.65.
    const host::Color p = body_->particleSystem->startColor;
    EXPECT_FLOAT_EQ(p.r, 0.95f);
    EXPECT_FLOAT_EQ(p.g, 0.25f);
    EXPECT_FLOAT_EQ(p.b, 0.25f);
    EXPECT_FLOAT_EQ(p.a, 0.65f);
}

TEST_F(WormStyleTest, DroppedBodyGetsItsDefaultLookAndItsParticlesOneFixedStepLater) {
    scene_.Step(1.0 / 60.0);
    head_->AddBody(WormOf(*body_));
    head_->RemoveBody(WormOf(*body_));
    EXPECT_EQ(body_->CurrentMaterialAsset(), grey_);
    EXPECT_EQ(body_->CurrentMaterial(), "");
    // The material changes back at once, but the particles still have the lightened red until the
    // next fixed step.
    EXPECT_FLOAT_EQ(body_->particleSystem->startColor.r, 0.95f);
    scene_.Step(0.021);
    EXPECT_EQ(body_->particleSystem->startColor, body_->defaultColor);
}

TEST_F(WormStyleTest, PickupBeforeThePendingResetKeepsTheNewColour) {
    scene_.Step(1.0 / 60.0);
    head_->AddBody(WormOf(*body_));
    head_->RemoveBody(WormOf(*body_));
    head_->AddBody(WormOf(*body_));
    // Long enough for the reset left over from the drop to come due. It must not paint the default
    // colour over a segment that was picked up again in the meantime.
    scene_.Step(0.05);
    EXPECT_FLOAT_EQ(body_->particleSystem->startColor.r, 0.95f);
}

TEST_F(WormStyleTest, UnknownMaterialShowsTheDefaultButTravelsOn) {
    body_->UpdateMaterial("nowhere");
    EXPECT_EQ(body_->CurrentMaterialAsset(), grey_);
    // The name is kept though nothing was found for it, so that a segment attached behind this one
    // can still take it over.
    EXPECT_EQ(body_->CurrentMaterial(), "nowhere");
}

TEST_F(WormStyleTest, ParentDecidesTheMaterial) {
    WormStateStyle& tail = Segment("tail");
    body_->UpdateMaterial("red");
    // A body as parent passes on its current material, no parent brings back the default, and a
    // head gives its pickup material.
    tail.OnParent(&WormOf(*body_));
    EXPECT_EQ(tail.CurrentMaterial(), "red");
    tail.OnParent(nullptr);
    EXPECT_EQ(tail.CurrentMaterialAsset(), grey_);
    head_->pickupMaterial = "red";
    tail.OnParent(head_);
    EXPECT_EQ(tail.CurrentMaterialAsset(), materials_.byName["red"]);
}

TEST_F(WormStyleTest, FixedFacingSegmentsShowTheUndirectionalMesh) {
    // Both values are tried on the same segment, so the second pass also shows that the mesh is
    // replaced when the flag changes.
    for (bool globalDir : {false, true}) {
        WormOf(*body_).globalDir = globalDir;
        body_->DirectionalStyle();
        EXPECT_EQ(body_->representation->SharedMesh(),
                  globalDir ? body_->undirectionalMesh : body_->directionalMesh);
    }
}

TEST(MachineStateModifier, ShowsAndHandsOverItsRoles) {
    struct Case {
        bool pushable, destructible, isSource, isInverted;
        size_t icon;
    };
    // The icon depends on the source flag first: 0 for anything that is not a source, inverted or
    // not, then 1 for a source and 2 for an inverted one. The last row is there for the inverted
    // machine that is no source.
    const Case cases[] = {{false, false, false, false, 0},
                          {true, true, true, false, 1},
                          {false, true, true, true, 2},
                          {true, false, false, true, 0}};
    for (const Case& c : cases) {
        host::Scene scene;
        host::GameObject& object = scene.NewObject("machine");
        object.AddComponent<Machine>();
        auto& controller = object.AddComponent<PushableController>();
        // Starts at the opposite value, so the check below can pass only if the modifier has
        // written to the controller.
        controller.pushable = !c.pushable;
        auto& node = object.AddComponent<PowerMachine>();
        node.isSource = c.isSource;
        node.isInverted = c.isInverted;
        auto& modifier = object.AddComponent<MachineStateModifier>();
        modifier.pushable = c.pushable;
        modifier.destructible = c.destructible;
        host::GameObject& fixed = scene.NewObject("fixed", &object.transform());
        // This child stands for the fixed mounting and must be active just when the machine can't
        // be pushed.
        modifier.fixedRepresentation = host::Ref<host::GameObject>(&fixed);
        modifier.baseMesh = &scene.NewObject("base", &object.transform()).AddComponent<host::MeshFilter>();
        modifier.iconMesh = &scene.NewObject("icon", &object.transform()).AddComponent<host::MeshFilter>();
        modifier.normalMesh = Marker(kRed);
        modifier.destructibleMesh = Marker(kBlue);
        modifier.poweredIcon = {Marker(kWhite), Marker(kGreen), Marker(kYellow)};
        // No method of the modifier is called here; the step makes it apply its fields, so all of
        // them have to be set before this line.
        scene.Step(1.0 / 60.0);
        EXPECT_EQ(controller.pushable, c.pushable);
        EXPECT_EQ(fixed.ActiveSelf(), !c.pushable);
        EXPECT_EQ(modifier.baseMesh->SharedMesh(),
                  c.destructible ? modifier.destructibleMesh : modifier.normalMesh);
        EXPECT_EQ(modifier.iconMesh->SharedMesh(), modifier.poweredIcon[c.icon]);
    }
}

TEST(MachineStateModifier, ShortIconListShowsNoIcon) {
    host::Scene scene;
    host::GameObject& object = scene.NewObject("machine");
    object.AddComponent<PowerMachine>().isSource = true;
    auto& modifier = object.AddComponent<MachineStateModifier>();
    modifier.iconMesh = &object.AddComponent<host::MeshFilter>();
    // A source asks for icon 1, but the list ends at 0. The filter must then get no mesh, without
    // a read past the end of the list.
    modifier.poweredIcon = {Marker(kWhite)};
    modifier.CheckSource();
    EXPECT_EQ(modifier.iconMesh->SharedMesh(), nullptr);
}

TEST(MeshColorationProperty, TintsEveryListedRendererWithoutTouchingTheMaterial) {
    host::Scene scene;
    auto material = Named("shared", {1, 1, 1, 1});
    host::GameObject& object = scene.NewObject("group");
    auto& coloration = object.AddComponent<MeshColorationProperty>();
    coloration.color = {0.2f, 0.4f, 0.6f, 1.0f};
    for (const char* name : {"a", "b"}) {
        auto& r = scene.NewObject(name, &object.transform()).AddComponent<host::MeshRenderer>();
        r.SetSharedMaterial(material);
        // Each renderer already has a value in its block. The tint must be added to that block,
        // since replacing it would lose "_Active".
        r.SetPropertyBlock([] {
            host::PropertyBlock b;
            b.SetFloat("_Active", 1.0f);
            return b;
        }());
        coloration.renderers.push_back(&r);
    }
    scene.Step(1.0 / 60.0);
    for (host::Renderer* r : coloration.renderers) {
        EXPECT_EQ(r->PropertyValues().GetColor("_Color"), coloration.color);
        EXPECT_FLOAT_EQ(r->PropertyValues().GetFloat("_Active"), 1.0f);
    }
    // Both renderers use this one material, so a tint written to it would reach every other user
    // of the material as well.
    EXPECT_EQ(material->GetColor(), (host::Color{1, 1, 1, 1}));
}

TEST(ConnectedObject, StretchesTheBarBetweenTwoCells) {
    struct Case {
        host::Int2 a, b;
        host::Vec3 position, scale;
        float yaw;
    };
    // The bar sits at the midpoint of the cells, with the cell's y used as world z, and its y
    // scale is half their distance. From (0,0) to (3,0) that gives x = 1.5, a scale of 1.5 and a
    // yaw of 90. The last row runs toward lower y, which turns the bar by 180.
    const Case cases[] = {{{0, 0}, {0, 2}, {0, 0, 1}, {1, 1, 1}, 0},
                          {{0, 0}, {3, 0}, {1.5f, 0, 0}, {1, 1.5f, 1}, 90},
                          {{1, 1}, {1, 0}, {1, 0, 0.5f}, {1, 0.5f, 1}, 180}};
    for (const Case& c : cases) {
        host::Scene scene;
        host::GameObject& object = scene.NewObject("connected");
        auto& connected = object.AddComponent<ConnectedObject>();
        host::GameObject& bar = scene.NewObject("bar", &object.transform());
        connected.connector = host::Ref<host::GameObject>(&bar);
        connected.UpdateConnector(c.a, c.b);
        EXPECT_NEAR(glm::length(bar.transform().LocalPosition() - c.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(bar.transform().LocalScale() - c.scale), 0.0f, 1e-5f);
        // The -90 about x lays the bar's own y axis flat on the ground, so the stretch along y
        // runs from cell to cell once the yaw has turned it.
        const host::Quat expected = host::Euler(-90.0f, c.yaw, 0.0f);
        EXPECT_LT(host::Angle(bar.transform().LocalRotation(), expected), 0.01f);
    }
}

TEST(OneCellWire, MachineArmsFollowItsSockets) {
    host::Scene scene;
    host::GameObject& object = scene.NewObject("relay");
    auto& node = object.AddComponent<PowerMachine>();
    // The sockets point up and left, and the grid power asks for the bottom arm; the other two
    // arms must be switched off.
    node.sockets = MakeCells({{0, 1}, {-1, 0}});
    node.poweredByGrid = true;
    auto& wire = object.AddComponent<OneCellWireMachine>();
    wire.transmitter = &node;
    host::GameObject* arms[5];
    // Pointers to members let one loop fill the five fields. Their order fixes the meaning of the
    // indices used below: 0 up, 1 down, 2 left, 3 right, 4 bottom.
    host::Ref<host::GameObject> OneCellWireMachine::*fields[] = {
        &OneCellWireMachine::up, &OneCellWireMachine::down, &OneCellWireMachine::left,
        &OneCellWireMachine::right, &OneCellWireMachine::bottom};
    for (int i = 0; i < 5; ++i) {
        arms[i] = &scene.NewObject("arm", &object.transform());
        wire.*fields[i] = host::Ref<host::GameObject>(arms[i]);
    }
    wire.UpdateWire();
    EXPECT_TRUE(arms[0]->ActiveSelf());
    EXPECT_FALSE(arms[1]->ActiveSelf());
    EXPECT_TRUE(arms[2]->ActiveSelf());
    EXPECT_FALSE(arms[3]->ActiveSelf());
    EXPECT_TRUE(arms[4]->ActiveSelf());
    // A direct call replaces the earlier state instead of adding to it: up goes off, down comes
    // on, and `false` switches off the bottom arm.
    wire.SetMesh(std::vector<host::Int2>{{0, -1}}, false);
    EXPECT_FALSE(arms[0]->ActiveSelf());
    EXPECT_TRUE(arms[1]->ActiveSelf());
    EXPECT_FALSE(arms[4]->ActiveSelf());
}

TEST(OneCellWire, WormWireTakesThePieceOfItsShapeTurnedToFit) {
    struct Case {
        std::vector<host::Int2> sockets;
        host::Color piece;
        float yaw;
    };
    // No socket takes the dot, one the small end, two opposite ones the straight piece and two at
    // a corner the elbow. The yaw fits the piece to its sockets: a single socket toward +x needs
    // 90, while an elbow between +y and +x is used unturned.
    const Case cases[] = {{{}, kRed, -90},
                          {{{1, 0}}, kGreen, 90},
                          {{{-1, 0}, {1, 0}}, kBlue, -90},
                          {{{0, 1}, {1, 0}}, kWhite, 0}};
    for (const Case& c : cases) {
        host::Scene scene;
        host::GameObject& object = scene.NewObject("segment");
        auto& wire = object.AddComponent<OneCellWireWorm>();
        wire.style = std::make_shared<EdgeStyle>();
        // Each list has a single marker, so whichever entry is picked from a list, the colour
        // names the shape.
        wire.style->dot = {Marker(kRed)};
        wire.style->small = {Marker(kGreen)};
        wire.style->horizontal = {Marker(kBlue)};
        wire.style->elbow = {Marker(kWhite)};
        wire.target = &scene.NewObject("wire", &object.transform()).AddComponent<host::MeshFilter>();
        wire.SetMesh(c.sockets);
        ASSERT_NE(wire.target->SharedMesh(), nullptr);
        // A marker has one colour on all its corners, so the first vertex is enough to tell the
        // piece.
        EXPECT_EQ(wire.target->SharedMesh()->Colors()[0], c.piece);
        EXPECT_LT(host::Angle(wire.target->transform().LocalRotation(), host::Euler(0.0f, c.yaw, 0.0f)),
                  0.01f);
    }
}

}  // namespace
}  // namespace annelid::testing
