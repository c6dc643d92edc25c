#include "flow/game_flow_fixture.h"

namespace annelid::testing {

std::unique_ptr<GameContent> GameFlowTest::content_;

void GameFlowTest::SetUpTestSuite() {
    host::LoadErrors errors;
    content_ = GameContent::Load(ANNELID_CONTENT_DIR, errors);
    ASSERT_TRUE(content_) << errors.ToString();
}

GameWorld& GameFlowTest::Open() {
    world.reset();
    world = std::make_unique<GameWorld>(*content_, nullptr, std::make_unique<host::SimClock>(1.0 / 60.0));
    world->onSceneStarted = [this](const std::string& name) { scenesStarted.push_back(name); };
    world->onLevelEnded = [this](const LevelResult& result) { levelsEnded.push_back(result); };
    return *world;
}

GameWorld& GameFlowTest::Start() {
    Open();
    world->Frame();
    return *world;
}

bool GameFlowTest::RunUntil(const std::function<bool()>& done, double seconds) {
    return world->game().RunFor(seconds, done);
}

bool GameFlowTest::SkipToIdle(double seconds) {
    return RunUntil(
        [&] {
            if (world->scenes().CurrentPhase() == AnimationSceneManager::Phase::Running)
                world->scenes().Skip();
            return world->Idle();
        },
        seconds);
}

bool GameFlowTest::Choose(int32_t id) {
    LevelSlot* slot = world->FindSlot(id);
    return slot && world->selection().Choose(*slot);
}

bool GameFlowTest::ChooseAndPlay(int32_t id) {
    return Choose(id) && RunUntil([&] { return world->Playing(); }, 10.0) &&
           world->game().RunUntilTurnOver(2.0);
}

bool GameFlowTest::BackOnMap() {
    return RunUntil([&] { return !world->flow().Loadedlevel() && world->Idle(); }, 30.0);
}

void GameFlowTest::Play(const std::string& moves) {
    std::string error;
    auto inputs = ParseMoves(moves, error);
    ASSERT_TRUE(inputs) << error;
    for (MoveInput input : *inputs)
        world->game().PlayInput(input, 10.0);
}

void GameFlowTest::WinSlot(int32_t id) {
    ASSERT_TRUE(ChooseAndPlay(id)) << "slot " << id;
    Play(SolutionOf(id));
    ASSERT_TRUE(BackOnMap()) << "slot " << id << " was not left";
}

FlowState GameFlowTest::State() {
    GameStateManager& states = world->game().states();
    return {states.GameState(), states.UIState(), world->flow().isLoading, GlobalInput::InputMode,
            world->manager().canPlay};
}

SaveData GameFlowTest::OnDisk() const {
    const std::string bytes = folder.Read(SaveManager::kFileName);
    auto read = ReadSaveStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(read) << (read ? "" : read.error().ToString());
    return read ? std::move(*read) : SaveData{};
}

std::string GameFlowTest::SolutionOf(int32_t id) const {
    const SlotDefinition* slot = content_->world().Find(id);
    const LevelFile* file = slot ? content_->Level(slot->levelPrefab) : nullptr;
    return file && file->solution ? *file->solution : std::string();
}

}  // namespace annelid::testing
