#include "headless/headless_player.h"

#include <optional>

#include "headless/board_text.h"
#include "headless/headless_level.h"
#include "headless/playable_level.h"
#include "headless/power_trace.h"
#include "input/move_script.h"
#include "level/register_level_components.h"

namespace annelid {

namespace {

// No turn of a level waits longer than this; a longer one is stuck, and play goes on.
constexpr double kTurnLimitSeconds = 10.0;

}  // namespace

int PlayLevel(const PlayRequest& request, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<std::vector<MoveInput>> inputs = ParseMoves(request.moves, error);
    if (!inputs) {
        err << "annelid-cli play: --moves: " << error << "\n";
        return 2;
    }
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    LevelLoad load = LoadPlayableLevel(request.level, registry);
    if (!load.file) {
        err << load.errors.ToString();
        return 2;
    }

    for (const LevelError& warning : load.warnings.All())
        err << "warning: " << warning.ToString() << "\n";

    // Declared first: the level lets go of its network when it goes.
    std::optional<TracingPowerNetwork> tracedPower;
    HeadlessLevel run(load.file->level, registry);
    LevelManager& level = run.manager();
    if (request.trace) {
        level.trace = [&out](std::string_view line) { out << "  " << line << "\n"; };
        // The level was set up before the trace could join; its settled start is shown here.
        out << "  " << TracingPowerNetwork::Describe(*level.powerManager, "at setup") << "\n";
        tracedPower.emplace(*level.powerManager, level.trace);
        level.network = &*tracedPower;
    }
    run.RunUntilTurnOver(kTurnLimitSeconds);

    // The winning turn ends the level before it is stored, so it is counted here.
    std::optional<int> wonIn;
    for (MoveInput input : *inputs) {
        if (!level.levelLoaded)
            break;
        if (request.trace)
            out << "> " << MoveLetter(input) << "\n";
        const int before = run.StoredMoves();
        run.PlayInput(input, kTurnLimitSeconds);
        if (!level.levelLoaded && !wonIn)
            wonIn = before + (IsStep(input) ? 1 : 0);
    }
    run.RunFor(kTurnLimitSeconds, [&] { return run.Unloaded().has_value() || level.TurnOver(); });

    out << BoardText(run.root());
    if (run.Unloaded() == true) {
        out << "result: won in " << wonIn.value_or(run.StoredMoves()) << " moves\n";
    } else {
        out << "result: not won\n";
    }
    return 0;
}

}  // namespace annelid
