#include "flow/game_flow/register_game_flow_components.h"

#include "flow/game_flow/animation_scene_kinds.h"
#include "flow/game_flow/animation_scene_manager.h"
#include "flow/game_flow/game_manager.h"
#include "flow/game_flow/level_loader.h"
#include "flow/game_flow/level_slot_operator_animation.h"
#include "flow/register_flow_components.h"

namespace annelid {

void RegisterGameFlowComponents(host::ComponentRegistry& registry) {
    RegisterFlowComponents(registry);
    // Its first frame reads the save and tells the listeners, so it comes after
    // everyone else's first frame in the scene.
    registry.Add<GameManager>("GameManager", GameManager::kStartOrder);
    registry.Add<AnimationSceneManager>("AnimationSceneManager");
    registry.Add<LevelLoader>("LevelLoader");
    // It asks the game manager for its level, so it starts after it.
    registry.Add<OnPlayLevelLoader>("OnPlayLevelLoader", GameManager::kStartOrder + 1);
    registry.Add<AnimationSceneIntro>("AnimationSceneIntro");
    registry.Add<AnimationSceneMyst>("AnimationSceneMyst");
    registry.Add<AnimationSceneOutro>("AnimationSceneOutro");
    registry.Add<AnimationSceneTrailer>("AnimationSceneTrailer");
    registry.Add<LevelSlotOperatorAnimation>("LevelSlotOperatorAnimation");
}

}  // namespace annelid
