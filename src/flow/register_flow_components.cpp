#include "flow/register_flow_components.h"

#include "flow/animation_scene_kinds.h"
#include "flow/animation_scene_manager.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "flow/level_loader.h"
#include "flow/level_slot_operator_animation.h"
#include "flow/slot_selection.h"

namespace annelid {

void RegisterFlowComponents(host::ComponentRegistry& registry) {
    registry.Add<GameStateManager>("GameStateManager");
    // Its first frame reads the save and tells the listeners, so it comes after
    // everyone else's first frame in the scene.
    registry.Add<GameManager>("GameManager", GameManager::kStartOrder);
    registry.Add<AnimationSceneManager>("AnimationSceneManager");
    registry.Add<LevelLoader>("LevelLoader");
    // It asks the game manager for its level, so it starts after it.
    registry.Add<OnPlayLevelLoader>("OnPlayLevelLoader", GameManager::kStartOrder + 1);
    registry.Add<SlotSelection>("SlotSelection");
    registry.Add<AnimationSceneIntro>("AnimationSceneIntro");
    registry.Add<AnimationSceneMyst>("AnimationSceneMyst");
    registry.Add<AnimationSceneOutro>("AnimationSceneOutro");
    registry.Add<AnimationSceneTrailer>("AnimationSceneTrailer");
    registry.Add<LevelSlotOperatorAnimation>("LevelSlotOperatorAnimation");
}

}  // namespace annelid
