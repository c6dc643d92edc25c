#pragma once

#include <memory>

#include "actions/action.h"
#include "actions/object_template_field.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// A body spawner on a worm segment: while powered it grows the worm by one new
// body behind its last segment, once per move, when that cell is free.
class ActionAddBody : public Action {
public:
    std::shared_ptr<const host::ObjectTemplate> bodyPrefab;
    World* world = nullptr;

    static void Describe(host::ComponentFields<ActionAddBody>& f) {
        Action::Describe(f);
        f.Field("bodyPrefab", &ActionAddBody::bodyPrefab);
    }

    // The head of the chain the spawner's segment belongs to; none when the
    // segment has been cut loose from its head.
    Head* FindHead() const;

protected:
    void OnStart() override;
    CommandList OnGetCommands(bool isPowered, bool wasPowered) override;
};

}  // namespace annelid
