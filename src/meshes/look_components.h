#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "meshes/edge_mesh_generator.h"
#include "world/entity.h"
#include "world/worm.h"

namespace annelid {

// Keeps its object on its entity's cell and turned to its facing, gliding there
// at `speed` (per second; 0 jumps). It stands in until the motion animations drive the objects.
class CellPlacement : public host::Component {
public:
    float speed = 14.0f;

    static void Describe(host::ComponentFields<CellPlacement>& f) { f.Field("speed", &CellPlacement::speed); }

    // Puts the object exactly where its entity is.
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    Entity* entity();
    Entity* entity_ = nullptr;
};

// Thins a worm toward its tail: each segment's model is scaled across the chain
// by its place in it, so the worm reads as one tapering creature. The taper
// multiplies whatever scale the motion animation gives the model, so a thin
// tail still stretches, wobbles and shrinks with the rest.
class WormTaper : public host::Component {
public:
    host::Ref<host::GameObject> model;
    // Scale of the last segment of a long worm; the head keeps 1.
    float tail = 0.55f;
    // Scale of a segment that belongs to no worm.
    float loose = 0.86f;

    static void Describe(host::ComponentFields<WormTaper>& f) {
        f.Field("model", &WormTaper::model).Field("tail", &WormTaper::tail).Field("loose", &WormTaper::loose);
    }

    float Factor() const;

protected:
    void LateUpdate() override;

private:
    // The model's scale before the taper, and the tapered scale last written.
    host::Vec3 untapered_{1.0f};
    std::optional<host::Vec3> written_;
};

// Gives a part of a worm's model the material its segment shows, kept in step
// when the worm's colour changes: the parts of a head that turn on their own
// (its face, its eyelids) are separate objects with their own renderers.
class WormSkin : public host::Component {
public:
    host::Renderer* source = nullptr;

    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

// Turns an eye with its twin: the look-around drives one eye, and a pair looks
// the same way.
class EyeTwin : public host::Component {
public:
    host::Transform* twin = nullptr;

protected:
    void LateUpdate() override;
};

// Shows its power node's state through "_Active" on every renderer under its
// object: the glowing parts of a powered machine or line light up.
class PowerStateTint : public host::Component {
public:
    // Written when it changes; starts unknown so the first frame always writes.
    void Apply(bool powered);

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};

// Shows `mark` (a ring on the floor round the head) exactly while its head is
// the selected one, so the worm being steered cannot be mistaken.
class SelectionMark : public host::Component {
public:
    host::Ref<host::GameObject> mark;

    static void Describe(host::ComponentFields<SelectionMark>& f) { f.Field("mark", &SelectionMark::mark); }

    void Apply();

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

// Shows a counter's count as pips: pip i is lit exactly while i steps are taken.
class CounterPips : public host::Component {
public:
    std::vector<host::Ref<host::GameObject>> lit;

    void Apply();

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

// A model drawn from its entity's cells with an edge style, redrawn whenever the
// entity's cell list is replaced (a piston extends, a block is split).
class CellShape : public host::Component {
public:
    std::shared_ptr<EdgeStyle> style;
    host::MeshFilter* target = nullptr;

    static void Describe(host::ComponentFields<CellShape>& f) {
        f.Field("style", &CellShape::style).Field("target", &CellShape::target);
    }

    void Rebuild();

protected:
    void Start() override { Rebuild(); }
    void LateUpdate() override;

private:
    const void* builtFrom_ = nullptr;
    std::shared_ptr<host::Mesh> mesh_;
};

}  // namespace annelid
