#pragma once

#include <optional>
#include <string_view>

namespace host {

// How much the picture may cost, from the full look down to what a renderer
// without a GPU can draw sixty times a second. Higher levels are cheaper.
enum class RenderQualityLevel { Full, Reduced, Low, Lowest };

struct RenderQuality {
    int msaaSamples = 4;  // 0 is off
    bool shadows = true;
    int shadowMapSize = 1024;
    int shadowTaps = 4;        // 4 is a soft edge, 1 a single filtered look-up
    float renderScale = 1.0f;  // of the window's size, drawn at and then stretched onto it

    static RenderQuality At(RenderQualityLevel level);
};

// The option and preference spelling: "full", "reduced", "low", "lowest".
std::string_view QualityName(RenderQualityLevel level);
std::optional<RenderQualityLevel> QualityFromName(std::string_view name);

// True for the GL_RENDERER strings of Mesa's and other drivers that shade on the CPU.
bool IsSoftwareRenderer(std::string_view glRendererName);

// When to lower the picture's quality. A software renderer starts at Low,
// which two CPU cores draw sixty times a second at 1280x720; frames that run long for a while lower it one
// step at a time, and it never rises again on its own (rising and falling would make the picture flicker
// between looks). A pinned governor never changes, so that a picture does not depend on the machine's load.
class QualityGovernor {
public:
    static QualityGovernor Pinned(RenderQualityLevel level);
    static QualityGovernor ForRenderer(std::string_view glRendererName);

    RenderQualityLevel Level() const { return level_; }
    // Takes one frame's wall time, from one frame's start to the next; true
    // when the level has just been lowered.
    bool OnFrame(double seconds);

    // A frame is long when it takes more than this; a frame longer than
    // kHitchSeconds (a level loading, the window being dragged) says nothing
    // about the picture's cost and is not counted.
    static constexpr double kLongFrameSeconds = 1.0 / 50.0;
    static constexpr double kHitchSeconds = 0.25;
    // Frames judged together, and how many of them must be long to lower.
    static constexpr int kWindowFrames = 60;
    static constexpr int kLongFramesToLower = 40;
    // Frames ignored after a change while the driver rebuilds its targets and shaders.
    static constexpr int kSettleFrames = 30;

private:
    QualityGovernor(RenderQualityLevel level, bool pinned) : level_(level), pinned_(pinned) {}

    RenderQualityLevel level_;
    bool pinned_;
    int settle_ = kSettleFrames;
    int judged_ = 0;
    int long_ = 0;
};

}  // namespace host
