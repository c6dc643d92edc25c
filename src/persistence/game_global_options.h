#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/core/component.h"
#include "host/core/field_codec.h"
#include "host/core/multicast.h"

namespace annelid {

enum class CursorDisplayMode : int32_t {
    Visible = 0,  // shown while the pointer is the device in use
    Hidden = 1,   // shown only while the mouse moves
};

enum class CameraBehaviour : int32_t {
    Default = 0,  // the level camera aims at the followed worm
    Dynamic = 1,  // the aim slides toward the level's middle when zoomed out
};

// How the frames are paced: a target rate (none: the platform's default) and
// how many display refreshes each frame waits for (0: vertical sync off).
struct FrameRateSetting {
    std::optional<int> targetFrameRate;
    int vSyncCount = 0;
    bool operator==(const FrameRateSetting&) const = default;
};

// The three options that apply to the whole game, kept in the stored
// preferences. The rest of the game reads them through `instance`.
class GameGlobalOptions : public host::Component {
public:
    static constexpr const char* kCursorKey = "cursor_visibility";
    static constexpr const char* kCameraKey = "camera_behaviour";
    static constexpr const char* kPowerSaveKey = "powersave_mode";

    static GameGlobalOptions* instance;
    // Where the frame pacing goes (the window's loop); headless runs leave it empty.
    static std::function<void(const FrameRateSetting&)> applyFrameRate;

    CursorDisplayMode cursor = CursorDisplayMode::Visible;
    CameraBehaviour cameraBehaviour = CameraBehaviour::Dynamic;
    bool powerSaveMode = false;
    // Run after the options have been stored.
    host::Multicast<> OnOptionUpdate;

    // 60 frames a second with vertical sync; in power-save mode no target and no sync.
    static FrameRateSetting FrameRateFor(bool powerSaveMode);

    // Out-of-range stored values are kept as they are.
    void LoadValues();
    void UpdateSettings(CursorDisplayMode nCursor, CameraBehaviour nCamera, bool nPowerSaveMode);
    void StoreValues();
    void UpdateNewValues();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace annelid

HOST_ENUM_NAMES(annelid::CursorDisplayMode, {"Visible", annelid::CursorDisplayMode::Visible},
                {"Hidden", annelid::CursorDisplayMode::Hidden});
HOST_ENUM_NAMES(annelid::CameraBehaviour, {"Default", annelid::CameraBehaviour::Default},
                {"Dynamic", annelid::CameraBehaviour::Dynamic});
