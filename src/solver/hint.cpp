#include "solver/hint.h"

namespace annelid {

namespace {

// The letters up to and including the first step: the switches that step needs come with it.
std::string FirstMove(const std::string& inputs) {
    std::string first;
    for (char letter : inputs) {
        first.push_back(letter);
        if (letter != MoveLetter(MoveInput::Next) && letter != MoveLetter(MoveInput::Previous))
            break;
    }
    return first;
}

int32_t StoredTurnsAfter(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                         const std::vector<MoveInput>& after) {
    TurnResolver resolver(level, registry);
    resolver.PlayScripted(after);
    return resolver.StoredTurns();
}

}  // namespace

Hint NextMoveHint(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const std::vector<MoveInput>& after, int64_t maxStates) {
    SolveOptions options;
    options.after = after;
    options.maxStates = maxStates;
    return NextMoveHint(level, registry, options);
}

Hint NextMoveHint(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const SolveOptions& given) {
    SolveOptions options = given;
    const std::vector<MoveInput>& after = given.after;
    const SolveResult here = Solve(level, registry, options);
    // The searches of a dead end play the same level: one word of why it takes the real rules is enough.
    options.realRules = nullptr;
    Hint hint;
    hint.states = here.states;
    switch (here.status) {
        case SolveStatus::AlreadyWon:
            hint.kind = HintKind::Won;
            return hint;
        case SolveStatus::LimitReached:
            hint.kind = HintKind::Unknown;
            hint.outOfTime = here.outOfTime;
            return hint;
        case SolveStatus::Solved:
            hint.kind = HintKind::NextMove;
            hint.inputs = FirstMove(here.moveString);
            hint.movesLeft = static_cast<int32_t>(here.moves.size());
            return hint;
        case SolveStatus::Unsolvable:
            break;
    }

    // Undo by undo, back toward the start, until a position can be won again.
    hint.kind = HintKind::DeadEnd;
    hint.undos = -1;
    const int32_t stored = StoredTurnsAfter(level, registry, after);
    for (int32_t undos = 1; undos <= stored; ++undos) {
        options.after.push_back(MoveInput::Undo);
        const SolveResult back = Solve(level, registry, options);
        hint.states += back.states;
        if (back.status == SolveStatus::Solved) {
            hint.undos = undos;
            return hint;
        }
        if (back.status == SolveStatus::LimitReached) {
            hint.kind = HintKind::Unknown;
            hint.outOfTime = back.outOfTime;
            return hint;
        }
    }
    return hint;
}

}  // namespace annelid
