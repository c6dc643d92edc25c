#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/level_scene.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "host/render/camera.h"
#include "input/mouse_input_updater.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"
#include "persistence/game_files.h"
#include "support/temp_folder.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

// A level played as the window plays it, but with a scripted mouse in place of
// the devices, so a click can be aimed at a head through the real camera.
class PointerSelectTest : public ::testing::Test {
protected:
    TempFolder data_;
    PointerSelectTest() {
        // A level alone still reads the save (for its key bindings): a folder of its own.
        UseGameFolder(data_.path());
        RegisterGameComponents(registry_);
        host::LoadErrors errors;
        styles_ = LoadStyles(ANNELID_CONTENT_DIR, errors);
        EXPECT_NE(styles_, nullptr) << errors.ToString();
    }

    LevelScene* Open(const std::string& name) {
        LevelLoad load =
            LoadLevelFile(std::filesystem::path(ANNELID_CONTENT_DIR) / "levels" / name, registry_);
        if (!load.file || !styles_)
            return nullptr;
        file_ = std::move(load.file);
        level_ = std::make_unique<LevelScene>(*file_, registry_, *styles_, nullptr,
                                              std::make_unique<host::SimClock>(1.0 / 60.0));
        service_ = std::make_unique<host::InputService>(level_->scene(), mouse_);
        level_->scene().NewObject("Mouse").AddComponent<MouseInputUpdater>();
        return level_.get();
    }

    // Clicks where `head` is drawn and lets the level take the click in.
    void Click(LevelScene& level, const Head& head) {
        const host::Camera* camera = host::Camera::Main(level.scene());
        ASSERT_NE(camera, nullptr);
        const host::Vec3 drawn = head.transform().Position() + host::Vec3(0.0f, 0.4f, 0.0f);
        const host::Vec3 pixel = camera->WorldToScreenPoint(drawn);
        mouse_.Next().MoveMouseTo(host::Vec2(pixel.x, pixel.y));
        mouse_.At(1).PressMouseButton(host::kMousePrimary);
        mouse_.At(2).ReleaseMouseButton(host::kMousePrimary);
        for (int i = 0; i < 6; ++i)
            level.Frame();
    }

    host::ComponentRegistry registry_;
    std::unique_ptr<Styles> styles_;
    std::optional<LevelFile> file_;
    host::ScriptedInput mouse_;
    // The service goes before the scene it serves.
    std::unique_ptr<LevelScene> level_;
    std::unique_ptr<host::InputService> service_;
};

TEST_F(PointerSelectTest, ClickingAHeadSelectsItsWorm) {
    LevelScene* level = Open("zone0/06-two-worms.json");
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 60; ++i)
        level->Frame();
    LevelManager& manager = level->manager();
    ASSERT_GE(manager.HeadCount(), 2);
    ASSERT_EQ(manager.selectedHeadIndex, 0);
    Click(*level, *manager.heads[1]);
    EXPECT_EQ(manager.selectedHeadIndex, 1);
    Click(*level, *manager.heads[0]);
    EXPECT_EQ(manager.selectedHeadIndex, 0);
}

}  // namespace
}  // namespace annelid::testing
