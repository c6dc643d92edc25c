/*
 * Turns SDL events into two queues that the game collects at different moments. HandleEvent
 * translates one event, storing changes to the input state as closures in pending_ and interface
 * events in guiEvents_. Poll first drains SDL's queue through HandleEvent when this source owns
 * the pump, then opens a frame on the InputState and replays the closures in arrival order.
 * TakeGuiEvents hands over the other queue separately. Positions are converted when the event
 * arrives, using the window size that WindowSize looks up and remembers.
 */
#include "host/input/sdl/sdl_input.h"

#include <SDL.h>

#include <utility>

namespace host {

namespace {

// SDL numbers the buttons left 1, middle 2, right 3, then the extras.
int GameButton(Uint8 sdlButton) {
    // A button without a game number gives -1, and HandleEvent then queues no GuiEvent for it.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return kMousePrimary;
        case SDL_BUTTON_RIGHT:
            return kMouseSecondary;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddle;
        case SDL_BUTTON_X1:
            return kMouseExtra;
        default:
            return -1;
    }
}

GuiEvent KeyGuiEvent(const SDL_KeyboardEvent& key) {
    GuiEvent event;
    event.kind = key.type == SDL_KEYDOWN ? GuiEvent::Kind::KeyDown : GuiEvent::Kind::KeyUp;
    event.keyCode = key.keysym.sym;
    // The KMOD masks cover the left and right key of a pair, so either one sets the flag.
    event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    event.control = (key.keysym.mod & KMOD_CTRL) != 0;
    event.alt = (key.keysym.mod & KMOD_ALT) != 0;
    return event;
}

// Appends one text event per code point; a malformed byte is skipped.
void AppendText(const char* text, std::vector<GuiEvent>& out) {
    // Bytes are read as unsigned because with a signed char those above 0x7F would be negative and
    // pass the test for plain ASCII.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        // The high bits of the lead byte tell how many continuation bytes follow: 0xxxxxxx none,
        // 110xxxxx one, 1110xxxx two, 11110xxx three. Anything else, such as a stray continuation
        // byte, gives -1.
        int extra = *p < 0x80 ? 0 : (*p >> 5) == 0x6 ? 1 : (*p >> 4) == 0xE ? 2 : (*p >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, 0x1F for one extra byte down to 0x07
        // for three. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? *p : (*p & (0x3F >> extra));
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // The terminating zero fails this test too, so a sequence cut short never reads past
            // the end of the text. The pointer stays on the offending byte, which is then tried as
            // a new lead byte.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (!ok)
            continue;
        GuiEvent event;
        event.kind = GuiEvent::Kind::TextInput;
        event.character = code;
        out.push_back(event);
    }
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window, Pump pump) : window_(window), pump_(pump) {}

SdlInput::~SdlInput() = default;

// A window given to the constructor wins over the id. When neither leads to a window, the last
// known size is returned. The lookup also refreshes lastSize_, which Poll relies on when there is
// no fixed window.
Vec2 SdlInput::WindowSize(unsigned windowId) {
    SDL_Window* window = window_ ? window_ : SDL_GetWindowFromID(windowId);
    if (window) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        lastSize_ = Vec2(static_cast<float>(w), static_cast<float>(h));
    }
    return lastSize_;
}

bool SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeats go to the interface, so a held key keeps acting in a text field, but
            // they stop below before the game state sees a second press.
            guiEvents_.push_back(KeyGuiEvent(event.key));
            if (event.key.repeat)
                return true;
            auto key = static_cast<KeyCode>(event.key.keysym.sym);
            bool down = event.type == SDL_KEYDOWN;
            // The values are captured by copy because the SDL event no longer exists when Poll
            // runs the closure.
            pending_.push_back([key, down](InputState& s) { down ? s.PressKey(key) : s.ReleaseKey(key); });
            return true;
        }
        case SDL_TEXTINPUT:
            AppendText(event.text.text, guiEvents_);
            return true;
        case SDL_MOUSEMOTION: {
            // SDL marks mouse events it makes from touches with this id. With emulation off they
            // are swallowed, yet still count as input.
            if (event.motion.which == SDL_TOUCH_MOUSEID && !touchMouseEmulation_)
                return true;
            Vec2 position = Flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                 WindowSize(event.motion.windowID));
            // A movement needs its sign turned but no height offset, unlike a position, where y 0
            // in a window 600 high becomes 599.
            Vec2 delta(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
            pending_.push_back([position, delta](InputState& s) { s.MoveMouse(position, delta); });
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID && !touchMouseEmulation_)
                return true;
            int button = GameButton(event.button.button);
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            Vec2 position = Flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                 WindowSize(event.button.windowID));
            pending_.push_back([button, down, position](InputState& s) {
                // The pointer is moved first so that the button acts at the place of the click.
                // The delta is zero because this is a correction of position and not a movement.
                s.MoveMouse(position, Vec2(0.0f));
                down ? s.PressMouseButton(button) : s.ReleaseMouseButton(button);
            });
            if (button >= 0) {
                GuiEvent gui;
                gui.kind = down ? GuiEvent::Kind::MouseDown : GuiEvent::Kind::MouseUp;
                gui.mouseButton = button;
                guiEvents_.push_back(gui);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID && !touchMouseEmulation_)
                return true;
            // With flipped scrolling SDL reports the values reversed, so they are negated back.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Vec2 notches(event.wheel.preciseX * sign, event.wheel.preciseY * sign);
            pending_.push_back([notches](InputState& s) { s.ScrollWheel(notches); });
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window, 1 meaning its last pixel.
            Vec2 size = WindowSize(event.tfinger.windowID);
            // In a window 800 by 600, x = 1 lands on 799 and y = 0, the top, on 599. The clamp
            // keeps a size of zero from giving -1.
            Vec2 last = glm::max(size - 1.0f, Vec2(0.0f));
            Vec2 position(event.tfinger.x * last.x, (1.0f - event.tfinger.y) * last.y);
            int64_t id = event.tfinger.fingerId;
            Uint32 type = event.type;
            pending_.push_back([type, id, position](InputState& s) {
                if (type == SDL_FINGERDOWN) {
                    s.BeginTouch(id, position);
                } else if (type == SDL_FINGERMOTION) {
                    s.MoveTouch(id, position);
                } else {
                    s.EndTouch(id, position);
                }
            });
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release is queued like other changes, so it undoes presses that came before
                // it and leaves later ones alone.
                pending_.push_back([](InputState& s) { s.ReleaseEverything(); });
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Called for its side effect of updating lastSize_.
                WindowSize(event.window.windowID);
            }
            return false;
        default:
            return false;
    }
}

void SdlInput::Poll(InputState& state) {
    if (pump_ == Pump::Own) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The callback is tested first because calling an empty std::function throws.
            if (!HandleEvent(event) && onOtherEvent)
                onOtherEvent(event);
        }
    }
    // Draining comes before this and replaying after it, so the changes fall within the frame that
    // BeginFrame opens.
    state.BeginFrame();
    // A fixed window is measured anew at each poll. Otherwise the size stays zero until an event
    // has named a window.
    state.SetScreenSize(window_ ? WindowSize(0) : lastSize_);
    for (const Change& change : pending_)
        change(state);
    pending_.clear();
}

std::vector<GuiEvent> SdlInput::TakeGuiEvents() {
    // The exchange leaves an empty queue behind, so each event is handed out once.
    return std::exchange(guiEvents_, {});
}

void SdlInput::SetTouchMouseEmulation(bool enabled) {
    // The hint tells SDL whether to make mouse events from touches, while the flag also filters
    // those already waiting in the queue.
    touchMouseEmulation_ = enabled;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, enabled ? "1" : "0");
}

}  // namespace host
