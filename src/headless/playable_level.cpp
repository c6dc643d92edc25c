#include "headless/playable_level.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/destructible.h"
#include "headless/headless_level.h"
#include "world/world.h"

namespace annelid {

namespace {

// The start of a level settles well within this; a longer one is stuck, and
// what broke so far is all there is to report.
constexpr double kSettleLimitSeconds = 10.0;

// A destruction tells the world once per blast or beam that broke anything: the
// level is looked over then, before a broken head can undo itself.
class BreakWatch final : public IWorldListener {
public:
    BreakWatch(World& world, host::GameObject& root) : world_(world), root_(root) {
        world_.AddListener(*this);
    }
    ~BreakWatch() override { world_.RemoveListener(*this); }
    BreakWatch(const BreakWatch&) = delete;
    BreakWatch& operator=(const BreakWatch&) = delete;

    // In scene order, each once.
    const std::vector<std::string>& Broken() const { return broken_; }

    void OnEntityAdded(Entity&) override {}
    void OnEntityRemoved(Entity&) override {}
    void OnEndTouch() override {}
    void OnPowerUpdate(bool addDelay) override {
        if (!addDelay)
            return;
        for (const Entity* entity : root_.GetComponentsInChildren<Entity>(true)) {
            const std::string& name = entity->gameObject().Name();
            if (entity->destroyed && seen_.insert(name).second)
                broken_.push_back(name);
        }
    }

private:
    World& world_;
    host::GameObject& root_;
    std::set<std::string> seen_;
    std::vector<std::string> broken_;
};

// Only bombs and cutters break things; a level without either is not started.
bool HasDestroyer(const host::ObjectTemplate& level, const host::ComponentRegistry& registry) {
    std::vector<std::string_view> destroyers;
    for (const host::ComponentType* type :
         {registry.Find(typeid(ActionBomb)), registry.Find(typeid(ActionLaser))}) {
        if (type)
            destroyers.push_back(type->name);
    }
    std::vector<const host::TemplateNode*> open{&level.root};
    while (!open.empty()) {
        const host::TemplateNode* node = open.back();
        open.pop_back();
        for (const host::TemplateComponent& component : node->components) {
            if (std::find(destroyers.begin(), destroyers.end(), component.type) != destroyers.end())
                return true;
        }
        for (const host::TemplateNode& child : node->children)
            open.push_back(&child);
    }
    return false;
}

}  // namespace

void CheckSettledStart(LevelLoad& load, const host::ComponentRegistry& registry) {
    if (!load.file || !HasDestroyer(load.file->level, registry))
        return;
    HeadlessLevel run(load.file->level, registry);
    World* world = run.manager().world;
    // Nothing can break in a level without a breakable part.
    if (!world || run.root().GetComponentsInChildren<Destructible>(true).empty())
        return;
    BreakWatch watch(*world, run.root());
    LevelManager& level = run.manager();
    run.RunFor(kSettleLimitSeconds,
               [&] { return !watch.Broken().empty() || level.TurnOver() || !level.levelLoaded; });
    if (watch.Broken().empty())
        return;
    for (const std::string& name : watch.Broken())
        load.errors.Add(name, "",
                        "it is destroyed while the level settles at the start, before the first move, so the "
                        "level could never be played");
    load.file.reset();
}

LevelLoad LoadPlayableLevel(const std::filesystem::path& path, const host::ComponentRegistry& registry) {
    LevelLoad load = LoadLevelFile(path, registry);
    CheckSettledStart(load, registry);
    return load;
}

}  // namespace annelid
