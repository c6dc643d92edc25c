#include "host/render/render_quality.h"

#include <array>

namespace host {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"full", "reduced", "low", "lowest"};

}  // namespace

RenderQuality RenderQuality::At(RenderQualityLevel level) {
    switch (level) {
        case RenderQualityLevel::Full:
            return RenderQuality{};
        case RenderQualityLevel::Reduced:
            return RenderQuality{.msaaSamples = 0, .shadows = true, .shadowMapSize = 1024, .shadowTaps = 1};
        case RenderQualityLevel::Low:
            return RenderQuality{.msaaSamples = 0,
                                 .shadows = true,
                                 .shadowMapSize = 512,
                                 .shadowTaps = 1,
                                 .renderScale = 0.75f};
        case RenderQualityLevel::Lowest:
            return RenderQuality{.msaaSamples = 0, .shadows = false, .renderScale = 0.5f};
    }
    return RenderQuality{};
}

std::string_view QualityName(RenderQualityLevel level) {
    return kNames[static_cast<size_t>(level)];
}

std::optional<RenderQualityLevel> QualityFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<RenderQualityLevel>(i);
    }
    return std::nullopt;
}

bool IsSoftwareRenderer(std::string_view glRendererName) {
    for (std::string_view word : {"llvmpipe", "softpipe", "Software"}) {
        if (glRendererName.find(word) != std::string_view::npos)
            return true;
    }
    return false;
}

QualityGovernor QualityGovernor::Pinned(RenderQualityLevel level) {
    return QualityGovernor(level, true);
}

QualityGovernor QualityGovernor::ForRenderer(std::string_view glRendererName) {
    return QualityGovernor(
        IsSoftwareRenderer(glRendererName) ? RenderQualityLevel::Low : RenderQualityLevel::Full, false);
}

bool QualityGovernor::OnFrame(double seconds) {
    if (pinned_ || level_ == RenderQualityLevel::Lowest)
        return false;
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    if (seconds > kHitchSeconds)
        return false;
    ++judged_;
    if (seconds > kLongFrameSeconds)
        ++long_;
    if (judged_ < kWindowFrames)
        return false;
    const bool lower = long_ >= kLongFramesToLower;
    judged_ = 0;
    long_ = 0;
    if (!lower)
        return false;
    level_ = static_cast<RenderQualityLevel>(static_cast<int>(level_) + 1);
    settle_ = kSettleFrames;
    return true;
}

}  // namespace host
