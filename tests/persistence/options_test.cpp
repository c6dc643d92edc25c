#include <gtest/gtest.h>

#include "host/core/scene.h"
#include "host/platform/prefs.h"
#include "persistence/game_files.h"
#include "persistence/game_global_options.h"
#include "persistence/preferences.h"
#include "support/notice_capture.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

// Options on stored preferences that start as `values`; the frame pacing they ask for is kept.
class OptionsTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the table is moved into Preferences, so Stored() can still
    // look at it. A second call in one test swaps the table and adds another component to the same
    // scene; options then points to the newest.
    void Start(host::PrefTable values = {}) {
        auto prefs = std::make_unique<host::MemoryPrefs>(std::move(values));
        prefs_ = prefs.get();
        Preferences::Use(std::move(prefs));
        GameGlobalOptions::applyFrameRate = [this](const FrameRateSetting& setting) {
            paced.push_back(setting);
        };
        options = &scene_.NewObject("Options").AddComponent<GameGlobalOptions>();
    }
    // The hook captures this, so it must not outlive the fixture. The body runs before the members
    // are destroyed, so the scene goes after the hook and the preferences are cleared.
    ~OptionsTest() override {
        GameGlobalOptions::applyFrameRate = nullptr;
        Preferences::Use(nullptr);
    }

    // Valid only after Start; until then prefs_ is null.
    const host::MemoryPrefs& Stored() const { return *prefs_; }

    // Requests in the order they came, kept across calls of Start unless a test clears them.
    std::vector<FrameRateSetting> paced;
    GameGlobalOptions* options = nullptr;

private:
    host::Scene scene_;
    host::MemoryPrefs* prefs_ = nullptr;
};

TEST_F(OptionsTest, FirstStartShowsTheCursorAndFollowsDynamicallyAtSixtyFrames) {
    Start();

    EXPECT_EQ(GameGlobalOptions::instance, options);
    EXPECT_EQ(options->cursor, CursorDisplayMode::Visible);
    EXPECT_EQ(options->cameraBehaviour, CameraBehaviour::Dynamic);
    EXPECT_FALSE(options->powerSaveMode);
    EXPECT_EQ(paced, (std::vector<FrameRateSetting>{{60, 1}}));
    EXPECT_TRUE(Stored().Values().empty()) << "reading stores nothing";
}

// Above zero is what counts, not equality with 1: -3 and 0 leave the mode off, 1 and 7 turn it on.
TEST_F(OptionsTest, PowerSaveIsOnForAnyPositiveStoredValue) {
    const std::pair<int, bool> cases[] = {{-3, false}, {0, false}, {1, true}, {7, true}};
    for (const auto& [stored, on] : cases) {
        paced.clear();
        Start({{"powersave_mode", stored}});
        EXPECT_EQ(options->powerSaveMode, on) << stored;
        const FrameRateSetting expected = on ? FrameRateSetting{std::nullopt, 0} : FrameRateSetting{60, 1};
        EXPECT_EQ(paced.back(), expected) << stored;
    }
}

// The stored number reaches the enum without clamping, so code that uses these options can meet
// values that no enumerator names.
TEST_F(OptionsTest, OutOfRangeStoredChoicesAreKeptAsTheyAre) {
    Start({{"cursor_visibility", 5}, {"camera_behaviour", -1}});

    EXPECT_EQ(static_cast<int>(options->cursor), 5);
    EXPECT_EQ(static_cast<int>(options->cameraBehaviour), -1);
}

TEST_F(OptionsTest, StoringWritesEveryKeyThenTellsTheSubscribersOnce) {
    Start();
    std::vector<host::PrefTable> seenBySubscriber;
    // The table is copied at the moment of the call, so a notice sent before the last key was
    // written would show up as an incomplete copy.
    options->OnOptionUpdate.Add(this, [&] { seenBySubscriber.push_back(Stored().Values()); });

    options->UpdateSettings(CursorDisplayMode::Hidden, CameraBehaviour::Default, true);

    const host::PrefTable expected = {
        {"camera_behaviour", 0}, {"cursor_visibility", 1}, {"powersave_mode", 1}};
    EXPECT_EQ(Stored().Values(), expected);
    EXPECT_EQ(seenBySubscriber, (std::vector<host::PrefTable>{expected}));
    EXPECT_EQ(paced.back(), (FrameRateSetting{std::nullopt, 0}));
}

// The second UseGameFolder on the same folder plays the next run; the first scene has ended by
// then, so the value can only come from storage.
TEST(OptionsFile, OptionsStoredInTheDataFolderAreThereNextRun) {
    TempFolder folder;
    NoticeCapture notices;
    UseGameFolder(folder.path());
    {
        host::Scene scene;
        auto& options = scene.NewObject("Options").AddComponent<GameGlobalOptions>();
        // A first start gives Dynamic, so finding Default later proves that the value was read
        // back.
        options.cameraBehaviour = CameraBehaviour::Default;
        options.StoreValues();
    }
    UseGameFolder(folder.path());
    host::Scene scene;
    auto& options = scene.NewObject("Options").AddComponent<GameGlobalOptions>();

    EXPECT_EQ(options.cameraBehaviour, CameraBehaviour::Default);
    EXPECT_TRUE(folder.Names().count("prefs.txt"));
    EXPECT_TRUE(Notices::Take().empty());
    Preferences::Use(nullptr);
}

}  // namespace
}  // namespace annelid::testing
