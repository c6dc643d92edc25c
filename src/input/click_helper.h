#pragma once

namespace annelid {

// The hold-to-repeat timer of an undo control: the first undo fires in the
// frame of the press, the next after 1/2 s, then 1/3 s, ... down to every 1/8 s.
// A device drives it: Initialize on press, End on release, and in every frame
// the control is held Update, then on MustClick an undo and Loop.
class ClickHelper {
public:
    static constexpr float undoDelayTime = 1.0f;
    static constexpr float undoRate = 1.0f;
    static constexpr float undoRateIncrement = 1.0f;
    static constexpr float maxUndoRate = 8.0f;

    float undoTime = 0.0f;         // countdown to the next repeat
    float undoCurrentRate = 0.0f;  // speed of the countdown

    bool Enabled() const { return enabled_; }

    void Initialize();
    void End();
    void Update(float deltaTime);
    bool MustClick() const { return undoTime < 0.0f; }
    // Restarts the countdown at exactly one unit, dropping the frame's overshoot,
    // and speeds it up.
    void Loop();

private:
    bool enabled_ = false;
};

}  // namespace annelid
