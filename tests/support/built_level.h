#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/core/scene.h"
#include "levelfile/level_file.h"
#include "support/level_drawing.h"

namespace annelid::testing {

// A level file's text loaded with every check and instantiated in a scene of
// its own; the load is kept, as a game keeps it. A file that does not load
// fails the test.
class BuiltLevel {
public:
    explicit BuiltLevel(const std::string& text, const std::string& fileName = "built.json")
        : load_(ParseLevelFile(text, fileName, LevelRegistry())), scene_(&LevelRegistry()) {
        EXPECT_TRUE(load_.file.has_value()) << load_.errors.ToString();
        if (load_.file)
            scene_.Instantiate(load_.file->level, host::Vec3(0.0f), host::Quat(1, 0, 0, 0));
    }
    template <class T>
    T* Get(std::string_view id) {
        host::GameObject* object = scene_.FindByName(id);
        return object ? object->GetComponent<T>() : nullptr;
    }
    host::GameObject* Object(std::string_view id) { return scene_.FindByName(id); }
    const LevelLoad& load() const { return load_; }

private:
    LevelLoad load_;
    host::Scene scene_;
};

}  // namespace annelid::testing
