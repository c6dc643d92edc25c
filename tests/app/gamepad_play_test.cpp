#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "app/level_app.h"
#include "app/level_scene.h"
#include "input/move_script.h"
#include "levelfile/level_file.h"
#include "persistence/game_files.h"
#include "support/temp_folder.h"
#include "support/virtual_pad.h"

namespace annelid::testing {
namespace {

using annelid::testing::VirtualPad;

// What a step compares against: the level as it was when the step began.
struct Snapshot {
    int moves = 0;
    int head = -1;
    double time = 0.0;  // the game's own clock
    static Snapshot Of(LevelScene& level) {
        return {level.StoredMoves(), level.manager().selectedHeadIndex, level.scene().time().time};
    }
};

// One thing done with the pad: it begins once the last turn is over, ends as
// soon as the game has reacted, and once the turn it caused is over its check
// must hold (an empty text means it does).
struct PadStep {
    std::string what;
    std::function<void()> begin;
    std::function<bool(LevelScene&, const Snapshot&, int frames)> reacted;
    std::function<void()> end;
    std::function<std::string(LevelScene&, const Snapshot&)> check;
};

bool TurnStarted(LevelScene& level, const Snapshot& before, int) {
    return !level.TurnOver() || level.StoredMoves() != before.moves;
}

std::function<std::string(LevelScene&, const Snapshot&)> ExpectMoves(int expected) {
    return [expected](LevelScene& level, const Snapshot&) -> std::string {
        if (level.StoredMoves() == expected)
            return "";
        return "expected " + std::to_string(expected) + " stored moves, found " +
               std::to_string(level.StoredMoves());
    };
}

// Builds a pad script step by step, keeping count of the moves it should leave stored.
class PadScript {
public:
    explicit PadScript(std::unique_ptr<VirtualPad>& pad) : pad_(pad) {}

    // A step with the d-pad: the button is held until the move starts.
    PadScript& Dpad(MoveInput direction) {
        const SDL_GameControllerButton button = DpadButton(direction);
        ++moves_;
        steps_.push_back({std::string("d-pad ") + MoveLetter(direction),
                          [this, button] { pad_->Button(button, true); }, TurnStarted,
                          [this, button] { pad_->Button(button, false); }, ExpectMoves(moves_)});
        return *this;
    }

    // A step with the left stick pushed all the way; SDL's stick y grows downwards.
    PadScript& Stick(MoveInput direction) {
        const host::Int2 d = StepDirection(direction);
        const auto axis = d.x != 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
        const auto value = static_cast<int16_t>((d.x != 0 ? d.x : -d.y) * 32767);
        ++moves_;
        steps_.push_back({std::string("stick ") + MoveLetter(direction),
                          [this, axis, value] { pad_->Axis(axis, value); }, TurnStarted,
                          [this, axis] { pad_->Axis(axis, 0); }, ExpectMoves(moves_)});
        return *this;
    }

    // A tap of the east face button takes back exactly one move.
    PadScript& Undo() {
        --moves_;
        return Press("undo (east button)", SDL_CONTROLLER_BUTTON_B, TurnStarted, ExpectMoves(moves_));
    }

    PadScript& Switch(MoveInput which) {
        const bool next = which == MoveInput::Next;
        auto selected = [](LevelScene& level, const Snapshot& before, int) {
            return level.manager().selectedHeadIndex != before.head;
        };
        auto changed = [](LevelScene& level, const Snapshot& before) -> std::string {
            return level.manager().selectedHeadIndex != before.head ? "" : "the selected worm did not change";
        };
        return Press(next ? "next worm (right shoulder)" : "previous worm (left shoulder)",
                     next ? SDL_CONTROLLER_BUTTON_RIGHTSHOULDER : SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                     selected, changed);
    }

    // The whole move string, steps alternating between d-pad and stick.
    PadScript& Play(const std::vector<MoveInput>& inputs) {
        for (MoveInput input : inputs) {
            if (!IsStep(input)) {
                if (input == MoveInput::Undo)
                    Undo();
                else if (input == MoveInput::Next || input == MoveInput::Previous)
                    Switch(input);
                else
                    ADD_FAILURE() << "no pad press stands for " << MoveLetter(input) << " in this script";
            } else if (useStick_) {
                Stick(input);
            } else {
                Dpad(input);
            }
            useStick_ = !useStick_;
        }
        return *this;
    }

    PadScript& Plug() {
        steps_.push_back({"plugging a pad in", [this] { pad_ = std::make_unique<VirtualPad>(); }, nullptr,
                          nullptr,
                          [this](LevelScene&, const Snapshot&) -> std::string {
                              return pad_->plugged() ? "" : std::string("no virtual pad: ") + SDL_GetError();
                          }});
        return Wait(3);  // the game opens the pad in its next frame; a press must come after that
    }

    // Pulls the pad out while a d-pad button is held mid-move: the game must
    // let go of the button, or the move would repeat.
    PadScript& UnplugDuringDpad(MoveInput direction) {
        const SDL_GameControllerButton button = DpadButton(direction);
        ++moves_;
        steps_.push_back({std::string("d-pad ") + MoveLetter(direction) + " then unplugging",
                          [this, button] { pad_->Button(button, true); }, TurnStarted,
                          [this] { pad_->Unplug(); }, ExpectMoves(moves_)});
        // Long past the move repeat delay, so a button left down would have moved again.
        steps_.push_back({"waiting a second of game time", nullptr,
                          [](LevelScene& level, const Snapshot& before, int waited) {
                              return waited >= 10 && level.scene().time().time - before.time >= 1.0;
                          },
                          nullptr, ExpectMoves(moves_)});
        return *this;
    }

    PadScript& Wait(int frames) {
        steps_.push_back({"waiting " + std::to_string(frames) + " frames", nullptr,
                          [frames](LevelScene&, const Snapshot&, int waited) { return waited >= frames; },
                          nullptr, nullptr});
        return *this;
    }

    PadScript& Expect(int moves) {
        steps_.push_back({"checking the stored moves", nullptr, nullptr, nullptr, ExpectMoves(moves)});
        return *this;
    }

    int moves() const { return moves_; }
    std::vector<PadStep> Take() { return std::move(steps_); }

private:
    static SDL_GameControllerButton DpadButton(MoveInput direction) {
        switch (direction) {
            case MoveInput::Up:
                return SDL_CONTROLLER_BUTTON_DPAD_UP;
            case MoveInput::Down:
                return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            case MoveInput::Left:
                return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            default:
                return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        }
    }

    PadScript& Press(std::string what, SDL_GameControllerButton button,
                     std::function<bool(LevelScene&, const Snapshot&, int)> reacted,
                     std::function<std::string(LevelScene&, const Snapshot&)> check) {
        steps_.push_back({std::move(what), [this, button] { pad_->Button(button, true); }, std::move(reacted),
                          [this, button] { pad_->Button(button, false); }, std::move(check)});
        return *this;
    }

    std::unique_ptr<VirtualPad>& pad_;
    std::vector<PadStep> steps_;
    int moves_ = 0;
    bool useStick_ = false;
};

// Plays a script from inside the game loop, one frame at a time. Every wait
// is counted in frames: a slow machine takes longer frames, not more of them,
// so the limit is generous only against a game that never reacts. A step that
// is not reached ends the game through its own quit event.
class PadPlayer {
public:
    static constexpr int kFrameLimit = 5000;

    explicit PadPlayer(std::vector<PadStep> steps) : steps_(std::move(steps)) {}

    void AfterFrame(LevelScene& level) {
        ran = true;
        if (!failure.empty())
            return;
        ++waited_;
        // A won level lets go of its board before it ends; nothing is left to drive.
        if (level.ended || !level.manager().levelLoaded) {
            won = level.ended && level.won;
            if (next_ + 1 < steps_.size())
                Fail("the level was over before the script");
            else if (!level.ended)
                TooLong("the level did not end after its board was let go");
            return;
        }
        if (next_ == steps_.size()) {
            if (waited_ > kFrameLimit)
                Fail("the level was not won within " + std::to_string(kFrameLimit) +
                     " frames of the last input");
            return;
        }
        PadStep& step = steps_[next_];
        switch (phase_) {
            case Phase::WaitForTurn:
                if (!level.TurnOver())
                    return TooLong("the turn before " + step.what + " did not end");
                before_ = Snapshot::Of(level);
                waited_ = 0;
                phase_ = Phase::WaitForReaction;
                if (step.begin)
                    step.begin();
                [[fallthrough]];
            case Phase::WaitForReaction:
                if (step.reacted && !step.reacted(level, before_, waited_))
                    return TooLong("the game did not react to " + step.what);
                if (step.end)
                    step.end();
                waited_ = 0;
                phase_ = Phase::WaitForSettling;
                [[fallthrough]];
            case Phase::WaitForSettling:
                if (!level.TurnOver())
                    return TooLong("the turn of " + step.what + " did not end");
                if (step.check) {
                    if (std::string error = step.check(level, before_); !error.empty())
                        return Fail("after " + step.what + ": " + error);
                }
                waited_ = 0;
                phase_ = Phase::WaitForTurn;
                ++next_;
        }
    }

    bool ran = false;
    bool won = false;
    std::string failure;

private:
    enum class Phase { WaitForTurn, WaitForReaction, WaitForSettling };

    void TooLong(const std::string& what) {
        if (waited_ > kFrameLimit)
            Fail(what + " within " + std::to_string(kFrameLimit) + " frames");
    }
    void Fail(std::string why) {
        failure = "step " + std::to_string(next_ + 1) + " of " + std::to_string(steps_.size()) + ": " + why;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    std::vector<PadStep> steps_;
    size_t next_ = 0;
    Phase phase_ = Phase::WaitForTurn;
    Snapshot before_;
    int waited_ = 0;
};

class GamepadPlayTest : public ::testing::Test {
protected:
    TempFolder data_;
    void SetUp() override {
        // A level alone still reads the save (for its key bindings): a folder of its own.
        UseGameFolder(data_.path());
        // The offscreen driver needs no display; SDL_VIDEODRIVER (x11 under Xvfb) still wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // SDL drops pad events while none of its windows has keyboard focus,
        // and an offscreen window (or one on a bare X server) never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "SDL game controllers do not start here: " << SDL_GetError();
        started_ = true;
    }
    void TearDown() override {
        pad.reset();
        if (started_)
            SDL_Quit();
    }

    static std::filesystem::path Level(const std::string& name) {
        return std::filesystem::path(ANNELID_CONTENT_DIR) / "levels" / name;
    }

    // The level file's own solution, which the checker keeps shortest and winning.
    static std::vector<MoveInput> Solution(const std::filesystem::path& file) {
        host::ComponentRegistry registry;
        RegisterGameComponents(registry);
        LevelLoad load = LoadLevelFile(file, registry);
        if (!load.file || !load.file->solution) {
            ADD_FAILURE() << file << " does not load or stores no solution";
            return {};
        }
        std::string error;
        auto moves = ParseMoves(*load.file->solution, error);
        if (!moves)
            ADD_FAILURE() << file << ": solution: " << error;
        return moves.value_or(std::vector<MoveInput>{});
    }

    // Runs the game's own loop on `file` with the script fed to it frame by frame.
    void PlayInGame(const std::filesystem::path& file, PadScript& script) {
        PadPlayer player(script.Take());
        GameOptions options;
        options.contentDir = ANNELID_CONTENT_DIR;
        options.level = file;
        options.width = 320;
        options.height = 180;
        options.afterFrame = [&player](LevelScene& level) { player.AfterFrame(level); };
        ::testing::internal::CaptureStdout();
        const int exitCode = RunLevelApp(options);
        const std::string said = ::testing::internal::GetCapturedStdout();
        if (exitCode == 1 && !player.ran) {
            const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
            GTEST_SKIP() << "no window with a GL context through the '" << (driver ? driver : "default")
                         << "' video driver (the game says why above)";
        }
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(player.failure, "");
        EXPECT_TRUE(player.won) << file << " was not won";
        // The line scripts read counts the winning move, which the level never stores.
        EXPECT_NE(said.find(": " + std::to_string(script.moves()) + " moves, won\n"), std::string::npos)
            << said;
    }

    std::unique_ptr<VirtualPad> pad;

private:
    bool started_ = false;
};

TEST_F(GamepadPlayTest, APadWinsATwoWormLevelWithDpadStickUndoRedoAndAWormSwitch) {
    const std::filesystem::path file = Level("zone0/06-two-worms.json");
    const std::vector<MoveInput> solution = Solution(file);
    ASSERT_FALSE(solution.empty());
    ASSERT_TRUE(IsStep(solution.front())) << "the first input is the one taken back and made again";
    ASSERT_NE(std::find_if(solution.begin(), solution.end(),
                           [](MoveInput m) { return m == MoveInput::Next || m == MoveInput::Previous; }),
              solution.end())
        << file << "'s solution no longer switches worms";

    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged()) << "no virtual pad: " << SDL_GetError();
    PadScript script(pad);
    script.Dpad(solution.front()).Undo().Stick(solution.front());
    script.Play(std::vector<MoveInput>(solution.begin() + 1, solution.end()));
    PlayInGame(file, script);
}

TEST_F(GamepadPlayTest, APadPluggedInMidLevelPlaysAndPullingItOutLetsGoOfItsButtons) {
    const std::filesystem::path file = Level("zone0/01-corridor.json");
    const std::vector<MoveInput> solution = Solution(file);
    ASSERT_GE(solution.size(), 3u);
    ASSERT_TRUE(IsStep(solution[0]) && IsStep(solution[1]));

    PadScript script(pad);
    script.Wait(10).Expect(0).Plug().Dpad(solution[0]).UnplugDuringDpad(solution[1]);
    script.Plug().Play(std::vector<MoveInput>(solution.begin() + 2, solution.end()));
    PlayInGame(file, script);
}

}  // namespace
}  // namespace annelid::testing
