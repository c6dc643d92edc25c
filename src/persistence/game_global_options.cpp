/*
 * Carries three options between the stored preferences and the running game. Awake publishes the
 * component as the shared instance and loads the values; UpdateSettings takes new ones, stores
 * them and then tells the listeners. Both paths end in UpdateNewValues, which passes the frame
 * pacing on if a receiver is set.
 */
#include "persistence/game_global_options.h"

#include "persistence/preferences.h"

namespace annelid {

GameGlobalOptions* GameGlobalOptions::instance = nullptr;
std::function<void(const FrameRateSetting&)> GameGlobalOptions::applyFrameRate;

FrameRateSetting GameGlobalOptions::FrameRateFor(bool powerSaveMode) {
    if (powerSaveMode)
        return {std::nullopt, 0};
    return {60, 1};
}

void GameGlobalOptions::Awake() {
    instance = this;
    LoadValues();
}

void GameGlobalOptions::OnDestroy() {
    // If another component has taken over as the instance, destroying this one leaves that one in
    // place.
    if (instance == this)
        instance = nullptr;
}

void GameGlobalOptions::LoadValues() {
    const host::IPrefs& prefs = Preferences::Get();
    cursor = static_cast<CursorDisplayMode>(
        prefs.GetInt(kCursorKey, static_cast<int>(CursorDisplayMode::Visible)));
    cameraBehaviour =
        static_cast<CameraBehaviour>(prefs.GetInt(kCameraKey, static_cast<int>(CameraBehaviour::Dynamic)));
    // Any stored number above 0 switches power saving on; a missing key or a negative number
    // leaves it off.
    powerSaveMode = prefs.GetInt(kPowerSaveKey, 0) > 0;
    UpdateNewValues();
}

void GameGlobalOptions::UpdateSettings(CursorDisplayMode nCursor, CameraBehaviour nCamera,
                                       bool nPowerSaveMode) {
    cursor = nCursor;
    cameraBehaviour = nCamera;
    powerSaveMode = nPowerSaveMode;
    StoreValues();
}

void GameGlobalOptions::StoreValues() {
    host::IPrefs& prefs = Preferences::Get();
    prefs.SetInt(kCursorKey, static_cast<int>(cursor));
    prefs.SetInt(kCameraKey, static_cast<int>(cameraBehaviour));
    prefs.SetInt(kPowerSaveKey, powerSaveMode ? 1 : 0);
    // The result is not looked at: the new values take effect and the listeners run even when
    // saving fails.
    Preferences::Save();
    UpdateNewValues();
    if (!OnOptionUpdate.Empty())
        OnOptionUpdate();
}

void GameGlobalOptions::UpdateNewValues() {
    if (applyFrameRate)
        applyFrameRate(FrameRateFor(powerSaveMode));
}

}  // namespace annelid
