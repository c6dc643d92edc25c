#include "input/move_script.h"

namespace annelid {

namespace {

std::optional<MoveInput> FromLetter(char letter) {
    switch (letter) {
        case 'U':
            return MoveInput::Up;
        case 'D':
            return MoveInput::Down;
        case 'L':
            return MoveInput::Left;
        case 'R':
            return MoveInput::Right;
        case 'Z':
            return MoveInput::Undo;
        case 'X':
            return MoveInput::Restart;
        case 'N':
            return MoveInput::Next;
        case 'P':
            return MoveInput::Previous;
        default:
            return std::nullopt;
    }
}

std::string Printable(char letter) {
    const auto byte = static_cast<unsigned char>(letter);
    if (byte >= 0x20 && byte < 0x7f)
        return std::string("'") + letter + "'";
    static const char* const digits = "0123456789abcdef";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xf];
}

}  // namespace

std::optional<std::vector<MoveInput>> ParseMoves(std::string_view text, std::string& error) {
    std::vector<MoveInput> inputs;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == ' ')
            continue;
        std::optional<MoveInput> input = FromLetter(text[k]);
        if (!input) {
            error = "move " + std::to_string(k + 1) + ": " + Printable(text[k]) +
                    " is not a move (use U D L R, Z undo, X restart, N next worm, P previous worm)";
            return std::nullopt;
        }
        inputs.push_back(*input);
    }
    return inputs;
}

bool IsStep(MoveInput input) {
    return input == MoveInput::Up || input == MoveInput::Down || input == MoveInput::Left ||
           input == MoveInput::Right;
}

host::Int2 StepDirection(MoveInput input) {
    switch (input) {
        case MoveInput::Up:
            return host::Int2::Up();
        case MoveInput::Down:
            return host::Int2::Down();
        case MoveInput::Left:
            return host::Int2::Left();
        case MoveInput::Right:
            return host::Int2::Right();
        default:
            return host::Int2::Zero();
    }
}

char MoveLetter(MoveInput input) {
    switch (input) {
        case MoveInput::Up:
            return 'U';
        case MoveInput::Down:
            return 'D';
        case MoveInput::Left:
            return 'L';
        case MoveInput::Right:
            return 'R';
        case MoveInput::Undo:
            return 'Z';
        case MoveInput::Restart:
            return 'X';
        case MoveInput::Next:
            return 'N';
        case MoveInput::Previous:
            return 'P';
    }
    return '?';
}

}  // namespace annelid
