#pragma once

#include "host/core/component.h"
#include "host/core/object_template.h"

namespace annelid {

class GameManager;

// Knows one fixed level template and the scene's game manager.
class LevelLoader : public host::Component {
public:
    const host::ObjectTemplate* levelPrefab = nullptr;
    GameManager* gameManager = nullptr;

protected:
    void Start() override;
};

// Loads its level as soon as the scene runs, without a slot: no save is
// touched and both halves of the screen cover are instant.
class OnPlayLevelLoader : public LevelLoader {
protected:
    void Start() override;
};

}  // namespace annelid
