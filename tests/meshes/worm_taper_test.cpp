#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "host/core/scene.h"
#include "meshes/look_components.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

using host::Vec3;

// A power of two, so frame times are exact and since < kFrame holds on frame 0 alone.
constexpr double kFrame = 1.0 / 64.0;

// Sets its object's first child's scale in its update, as the motion
// animation does with a segment's model; `scale` (of the time since it
// started) gives none on frames it leaves the model alone.
class ModelScaler : public host::Component {
public:
    std::function<std::optional<float>(double since)> scale;
    std::optional<float> last;

protected:
    void Update() override {
        last = scale(static_cast<double>(frames_++) * kFrame);
        if (last)
            transform().GetChild(0)->SetLocalScale(Vec3(*last));
    }

private:
    int frames_ = 0;
};

// A head with three bodies, each segment with a model and its taper.
class WormTaperTest : public ::testing::Test {
protected:
    WormTaperTest() {
        Head& head = Segment<Head>("head");
        for (int i = 0; i < 3; ++i)
            head.AddBody(Segment<Body>("body"));
        tail_ = &head.GetLastBody();
    }

    template <class S>
    S& Segment(const char* name) {
        host::GameObject& object = scene_.NewObject(name);
        // The model must be the object's first child, because the scaler and the test both reach
        // it as GetChild(0).
        host::GameObject& model = scene_.NewObject("Model", &object.transform());
        auto& segment = object.AddComponent<S>();
        object.AddComponent<WormTaper>().model = host::Ref<host::GameObject>(&model);
        return segment;
    }

    host::Scene scene_;
    Worm* tail_ = nullptr;
};

TEST_F(WormTaperTest, TheTaperMultipliesTheScaleTheMotionGivesTheModel) {
    struct Case {
        const char* name;
        std::function<std::optional<float>(double)> scale;
    };
    const Case cases[] = {
        {"the completion shrink, from full size to nothing in half a second",
         [](double since) {
             return std::optional<float>(static_cast<float>(std::max(0.0, 1.0 - 2.0 * since)));
         }},
        {"a loose segment's resting size", [](double) { return std::optional<float>(0.8f); }},
        {"the selection wobble",
         [](double since) {
             return std::optional<float>(1.0f + 0.2f * static_cast<float>(std::cos(20.0 * since)));
         }},
        {"set once, then left alone",
         [](double since) { return since < kFrame ? std::optional<float>(0.7f) : std::nullopt; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& scaler = tail_->gameObject().AddComponent<ModelScaler>();
        scaler.scale = c.scale;
        const auto* taper = tail_->gameObject().GetComponent<WormTaper>();
        const float f = taper->Factor();
        ASSERT_LT(f, 0.8f) << "the tail is thin";
        float untapered = 1.0f;
        // 40 frames reach 39/64 s, past the 0.5 s (frame 32) at which the shrink case hits zero.
        for (int frame = 0; frame < 40; ++frame) {
            scene_.Step(kFrame);
            // On frames without a new size the last one stands: a model set once to 0.7 must stay
            // at 0.7 * (1, f, f), not shrink by f again each frame.
            untapered = scaler.last.value_or(untapered);
            const Vec3 shown = tail_->transform().GetChild(0)->LocalScale();
            ASSERT_LT(glm::distance(shown, untapered * Vec3(1.0f, f, f)), 1e-5f)
                << "frame " << frame << ": (" << shown.x << ", " << shown.y << ", " << shown.z << ")";
        }
        scene_.Destroy(scaler);
        tail_->transform().GetChild(0)->SetLocalScale(Vec3(1.0f));
        scene_.Step(kFrame);
    }
}

}  // namespace
}  // namespace annelid::testing
