#include "flow/game_flow/level_loader.h"

#include "flow/game_flow/game_manager.h"
#include "host/core/scene.h"

namespace annelid {

void LevelLoader::Start() {
    gameManager = scene().FindFirst<GameManager>();
}

void OnPlayLevelLoader::Start() {
    gameManager = scene().FindFirst<GameManager>();
    if (gameManager)
        gameManager->LoadLevel(levelPrefab, nullptr, false);
}

}  // namespace annelid
