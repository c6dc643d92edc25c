#include "host/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene_helpers.h"

namespace annelid::testing {
namespace {

using namespace host;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(Vec3 position, Vec3 eulerDegrees) {
        GameObject& go = scene.NewObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(eulerDegrees);
        Camera& camera = go.AddComponent<Camera>();
        // Sets the aspect to 800 / 600 = 4/3 and the picture's middle to (400, 300). Without a
        // renderer in these tests, the size has to be set by hand.
        camera.SetPixelSize(800, 600);
        return camera;
    }
    Scene scene;
};

TEST_F(CameraTest, LooksAlongPlusZWithPlusXOnTheRightAndYUpOnScreen) {
    Camera& camera = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    const float d = 10.0f;
    // Half the height visible at distance d. With a field of view of 60 degrees, for example, it
    // would be 10 * tan(30°), about 5.77.
    const float top = d * std::tan(glm::radians(camera.fieldOfView * 0.5f));
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // A point at the upper edge of the view lands on y = 600 and one at the lower edge on y = 0.
    // Half the visible width to the left gives x = 400 - 0.5 * 400 = 200.
    const Case cases[] = {
        {{0, 0, d}, {400, 300, d}},
        {{0, top, d}, {400, 600, d}},
        {{0, -top, d}, {400, 0, d}},
        {{top * camera.Aspect(), 0, d}, {800, 300, d}},
        {{-top * camera.Aspect() * 0.5f, 0, d}, {200, 300, d}},
    };
    for (const Case& c : cases)
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f, "world point");
}

TEST_F(CameraTest, ScreenRaysAndScreenPointsRoundTrip) {
    struct Pose {
        Vec3 position;
        Vec3 euler;
        bool orthographic;
    };
    // Includes a camera looking straight down, where yaw and roll become hard to tell apart, and
    // an orthographic one, whose rays are parallel instead of spreading from one point.
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, false},  {{3, 8, -5}, {70, 0, 0}, false},   {{-2, 1, 4}, {20, 135, 10}, false},
        {{1, 5, 1}, {90, 0, 0}, false}, {{0, 10, -10}, {45, 30, 0}, true},
    };
    const Vec2 pixels[] = {{400, 300}, {0, 0}, {800, 600}, {123, 456}, {799, 1}};
    for (const Pose& pose : poses) {
        Camera& camera = MakeCamera(pose.position, pose.euler);
        camera.orthographic = pose.orthographic;
        for (const Vec2& pixel : pixels) {
            const Ray ray = camera.ScreenPointToRay(pixel);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Any point along the ray must project back to the pixel the ray came from, so the
            // distance of 7.5 is arbitrary.
            const Vec3 world = ray.GetPoint(7.5f);
            const Vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, pixel.x, 0.05f) << "pose euler " << pose.euler.x << "," << pose.euler.y;
            EXPECT_NEAR(screen.y, pixel.y, 0.05f);
            // Feeds back the projected z as well, because a pixel alone does not fix a distance.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, "screen to world");
        }
        scene.Destroy(camera.gameObject());
    }
}

TEST_F(CameraTest, CentreRayStartsOnTheNearPlaneAlongForward) {
    Camera& camera = MakeCamera(Vec3(1, 2, 3), Vec3(70, 0, 0));
    const Ray ray = camera.ScreenPointToRay(Vec2(400, 300));
    ExpectNear(ray.direction, camera.transform().Forward(), 1e-5f, "direction");
    // For the middle pixel the ray runs along the view direction, so its start lies exactly
    // nearClipPlane away from the camera. Rays through other pixels of a perspective view start
    // further off.
    ExpectNear(ray.origin, Vec3(1, 2, 3) + camera.transform().Forward() * camera.nearClipPlane, 1e-4f,
               "origin");
    EXPECT_LT(ray.direction.y, 0.0f) << "a positive pitch looks down";
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera& untagged = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    Camera& disabled = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    disabled.gameObject().SetTag("MainCamera");
    // Switches off the component, while further down SetActive switches off the whole object. Both
    // must rule a camera out.
    disabled.SetEnabled(false);
    Camera& main = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &main);
    main.gameObject().SetActive(false);
    // What remains is an untagged camera and a disabled one, and neither may step in as a
    // fallback.
    EXPECT_EQ(Camera::Main(scene), nullptr);
    EXPECT_NE(&untagged, nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    // Bits 0 and 5 are set, so the mask is 33.
    camera.cullingMask = (1u << 0) | (1u << 5);
    EXPECT_TRUE(camera.SeesLayer(0));
    EXPECT_TRUE(camera.SeesLayer(5));
    EXPECT_FALSE(camera.SeesLayer(4));
    // Layers -1 and 32 lie outside the 32 bits of the mask. Shifting by such amounts is undefined
    // in C++, so the range has to be checked before the bit is.
    EXPECT_FALSE(camera.SeesLayer(-1));
    EXPECT_FALSE(camera.SeesLayer(32));
}

}  // namespace
}  // namespace annelid::testing
