#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/platform/window.h"
#include "host/render/gl/frame_quality.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "host/render/light.h"
#include "host/render/mesh_filter.h"
#include "host/render/screen_effect.h"
#include "scene_helpers.h"

namespace annelid::testing {
namespace {

using namespace host;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
const Color kBackground{0.1f, 0.15f, 0.3f, 1.0f};

// Channels are ints so that sums and products of byte values stay simple to compare.
struct Rgb {
    int r, g, b;
};

// A white box in front of a camera, lit from above, on a dark blue background.
class OffscreenGL : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        settings.vsync = false;
        settings.msaa = 4;
        settings.allowCore = allowCore;
        std::string error;
        window = Window::Open(settings, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        renderer = GLRenderer::Create(error);
        ASSERT_NE(renderer, nullptr) << error;

        material = std::make_shared<Material>();
        box = &AddBox(scene, "Box", Vec3(0.0f), material, Color{1, 1, 1, 1});
        box->gameObject().transform().SetLocalScale(Vec3(1.5f));
        camera = &AddCamera(scene, "Camera", Vec3(0, 1.5f, -5), Vec3(0.0f));
        camera->backgroundColor = kBackground;
        GameObject& sun = scene.NewObject("Sun");
        sun.transform().SetRotation(Euler(60, 20, 0));
        sun.AddComponent<Light>();
    }

    // The order matters: BeginFrame supplies the framebuffer to render into, and Resolve turns the
    // multisampled picture into plain pixels, which ReadPixels can then fetch.
    std::vector<uint8_t> Draw() {
        const uint32_t fbo = window->BeginFrame();
        renderer->Render(scene, {window->Width(), window->Height(), fbo});
        window->Resolve();
        return window->ReadPixels();
    }

    Rgb At(const std::vector<uint8_t>& pixels, int x, int y) const {
        // Four bytes per pixel, row by row. At the initial width of 160, pixel (2, 2) starts at (2
        // * 160 + 2) * 4 = 1288.
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(window->Width()) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Returns the share of pixels, from 0 to 1, that show the clear colour. Adding 0.5 rounds to
    // the nearest byte, so green is 0.15 * 255 + 0.5 = 38.75, cut to 38. A difference of 2 per
    // channel is allowed for rounding in the driver.
    double BackgroundShare(const std::vector<uint8_t>& pixels) const {
        const int r = static_cast<int>(kBackground.r * 255 + 0.5f),
                  g = static_cast<int>(kBackground.g * 255 + 0.5f),
                  b = static_cast<int>(kBackground.b * 255 + 0.5f);
        size_t matching = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            if (std::abs(pixels[i] - r) <= 2 && std::abs(pixels[i + 1] - g) <= 2 &&
                std::abs(pixels[i + 2] - b) <= 2)
                ++matching;
        }
        return static_cast<double>(matching) / static_cast<double>(pixels.size() / 4);
    }

    bool allowCore = true;
    // Members are destroyed in reverse order, so the renderer goes before the window whose context
    // it uses.
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    Scene scene;
    std::shared_ptr<Material> material;
    MeshRenderer* box = nullptr;
    Camera* camera = nullptr;
};

TEST_F(OffscreenGL, DrawsATintedBoxOnTheClearColour) {
    PropertyBlock red;
    // The tint comes from the property block on this renderer, while the shared material is left
    // as it is.
    red.SetColor("_Color", Color{0.9f, 0.15f, 0.1f, 1.0f});
    box->SetPropertyBlock(red);
    const auto pixels = Draw();

    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    const double share = BackgroundShare(pixels);
    EXPECT_GT(share, 0.5) << "most of the picture is background";
    EXPECT_LT(share, 0.95) << "the box covers part of it";
    const Rgb centre = At(pixels, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 80);
    // Compares channels with each other, as the brightness depends on the lighting while the red
    // tint keeps its ratio.
    EXPECT_GT(centre.r, 2 * centre.g);
    EXPECT_GT(centre.r, 2 * centre.b);
    const Rgb corner = At(pixels, 2, 2);
    EXPECT_NEAR(corner.b, static_cast<int>(kBackground.b * 255), 2);
    EXPECT_GT(renderer->LastStats().drawCalls, 0);
    // Shows that the shadow pass ran too, not just the visible one.
    EXPECT_GT(renderer->LastStats().shadowDrawCalls, 0);
}

TEST_F(OffscreenGL, TopFaceFacingTheLightIsBrighterThanTheShadedSide) {
    // The camera looks down on the box: its top face is lit, the face towards the camera is turned from the
    // sun.
    scene.FindByName("Sun")->transform().SetRotation(Euler(80, 180, 0));
    const auto pixels = Draw();
    auto seen = [&](Vec3 world) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        // Screen points count y from the bottom and pixel rows from the top, so y = 60 becomes row
        // 120 - 1 - 60 = 59.
        return At(pixels, static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    };
    const Rgb top = seen(Vec3(0, 0.75f, 0.2f));
    // The near face points along -z, and the sun now shines steeply down and slightly towards -z
    // as well, so this face gets no direct light.
    const Rgb front = seen(Vec3(0, 0, -0.75f));
    EXPECT_GT(top.r + top.g + top.b, front.r + front.g + front.b + 60);
}

// The largest difference of any channel of any pixel.
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
    return largest;
}

TEST_F(OffscreenGL, ABoxWithoutNormalsIsLitByItsFaces) {
    const auto withNormals = Draw();
    auto* filter = box->gameObject().GetComponent<MeshFilter>();
    auto bare = std::make_shared<Mesh>(*filter->mesh);
    bare->SetNormals({});
    filter->mesh = bare;
    const auto faceNormals = Draw();
    EXPECT_LE(LargestDifference(withNormals, faceNormals), 8);
}

TEST_F(OffscreenGL, AMirroredBoxShowsItsOutsideFaces) {
    // Lit from straight above and seen from straight in front, the box looks
    // the same mirrored; were its inside faces drawn instead, its top would be dark.
    scene.FindByName("Sun")->transform().SetRotation(Euler(90, 0, 0));
    const auto plain = Draw();
    box->gameObject().transform().SetLocalScale(Vec3(-1.5f, 1.5f, 1.5f));
    const auto mirrored = Draw();
    EXPECT_LE(LargestDifference(plain, mirrored), 24);
    EXPECT_NEAR(BackgroundShare(plain), BackgroundShare(mirrored), 0.01);
}

// What stands still casts from a map kept between frames; once it moves, its
// shadow follows at once, as a renderer drawing the frame afresh shows it.
TEST_F(OffscreenGL, AShadowKeptWhileStillFollowsItsCasterOnceItMoves) {
    MeshRenderer& floor = AddBox(scene, "Floor", Vec3(0, -1.2f, 0), material, Color{1, 1, 1, 1});
    floor.gameObject().transform().SetLocalScale(Vec3(8.0f, 0.2f, 8.0f));
    for (int frame = 0; frame < 20; ++frame)
        Draw();
    EXPECT_EQ(renderer->LastStats().shadowDrawCalls, 0) << "nothing moved, so nothing is drawn again";

    box->gameObject().transform().SetPosition(Vec3(1.5f, 0, 0.5f));
    const auto kept = Draw();
    EXPECT_GT(renderer->LastStats().shadowDrawCalls, 0);
    std::string error;
    auto fresh = GLRenderer::Create(error);
    ASSERT_NE(fresh, nullptr) << error;
    const uint32_t fbo = window->BeginFrame();
    fresh->Render(scene, {window->Width(), window->Height(), fbo});
    window->Resolve();
    EXPECT_LE(LargestDifference(kept, window->ReadPixels()), 1);

    box->gameObject().transform().SetPosition(Vec3(-1.5f, 0, 0));
    for (int frame = 0; frame < 20; ++frame)
        Draw();
    EXPECT_GT(LargestDifference(kept, Draw()), 40) << "the box and its shadow moved";
}

TEST_F(OffscreenGL, FullScreenEffectCoversThePictureAtStateOne) {
    ScreenEffect& effect = camera->gameObject().AddComponent<ScreenEffect>();
    effect.SetState(1.0f);
    auto pixels = Draw();
    // Samples the corners, the edge middles and the centre, so an effect that left out a border
    // would be noticed.
    for (int y : {0, kHeight / 2, kHeight - 1}) {
        for (int x : {0, kWidth / 2, kWidth - 1}) {
            const Rgb p = At(pixels, x, y);
            EXPECT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
        }
    }
    // Back at state 0 the scene must show through again.
    effect.SetState(0.0f);
    pixels = Draw();
    EXPECT_GT(BackgroundShare(pixels), 0.5);
}

TEST_F(OffscreenGL, BlendShapesMoveTheDrawnMesh) {
    GameObject& go = box->gameObject();
    // This shared pointer keeps the mesh for the skinned renderer after its filter is destroyed.
    auto mesh = go.GetComponent<MeshFilter>()->mesh;
    scene.Destroy(*go.GetComponent<MeshFilter>());
    scene.Destroy(*box);
    scene.Step(0.0);
    auto& skinned = go.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = mesh;
    skinned.SetSharedMaterial(material);
    // One offset per vertex, all equal, so the shape shifts the whole box by 4 units along x. With
    // the box reaching just 0.75 from its centre, full weight clears the middle of the picture.
    mesh->AddBlendShape("away", std::vector<Vec3>(mesh->VertexCount(), Vec3(4, 0, 0)));

    EXPECT_LT(BackgroundShare(Draw()), 0.95);
    const Rgb before = At(Draw(), kWidth / 2, kHeight / 2);
    skinned.SetBlendShapeWeight(0, 100.0f);
    const auto pixels = Draw();
    const Rgb after = At(pixels, kWidth / 2, kHeight / 2);
    EXPECT_GT(before.r, 100);
    EXPECT_NEAR(after.b, static_cast<int>(kBackground.b * 255), 2) << "the box moved out of the middle";
}

TEST_F(OffscreenGL, MultisamplingAndSizeCanChangeWhileRunning) {
    // The driver may grant a different number of samples than requested, so just a plausible range
    // is checked.
    EXPECT_GE(window->MsaaSamples(), 0);
    EXPECT_LE(window->MsaaSamples(), 32);
    window->SetMsaa(0);
    // A frame is drawn before the check, so the new setting has been put to use by then.
    Draw();
    EXPECT_EQ(window->MsaaSamples(), 0);
    window->SetSize(200, 100);
    const auto pixels = Draw();
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(pixels.size(), static_cast<size_t>(200 * 100 * 4));
    // The camera was not told about the new size: it picks it up from the render target during
    // Render.
    EXPECT_EQ(camera->PixelWidth(), 200);
}

TEST_F(OffscreenGL, EveryQualityDrawsTheBoxLitAndShadowed) {
    for (auto level : {RenderQualityLevel::Full, RenderQualityLevel::Reduced, RenderQualityLevel::Low,
                       RenderQualityLevel::Lowest}) {
        RenderQuality quality = RenderQuality::At(level);
        quality.renderScale = 1.0f;
        ApplyRenderQuality(quality, *window, *renderer);
        const auto pixels = Draw();
        EXPECT_GT(At(pixels, kWidth / 2, kHeight / 2).r, 100) << QualityName(level);
        EXPECT_GT(BackgroundShare(pixels), 0.3) << QualityName(level);
        EXPECT_EQ(renderer->LastStats().shadowDrawCalls > 0, quality.shadows) << QualityName(level);
    }
}

TEST_F(OffscreenGL, AScaledPictureIsDrawnSmallerWhileCamerasKeepTheWindowsPixels) {
    window->SetRenderScale(0.5f);
    renderer->Render(scene, BeginWindowFrame(*window));
    window->Present();
    EXPECT_EQ(window->FrameWidth(), kWidth / 2);
    EXPECT_EQ(window->FrameHeight(), kHeight / 2);
    EXPECT_EQ(camera->PixelWidth(), kWidth) << "pointer positions are in the window's pixels";
    window->Resolve();
    const auto pixels = window->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth / 2 * kHeight / 2 * 4));
    const size_t middle = (static_cast<size_t>(kHeight / 4) * (kWidth / 2) + kWidth / 4) * 4;
    EXPECT_GT(pixels[middle], 100) << "the whole picture is in the smaller frame";
}

TEST_F(OffscreenGL, ScreenshotWritesAPngOfThePicture) {
    const auto pixels = Draw();
    // The process id keeps test runs going on at the same time from sharing one picture file.
    const auto path =
        std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), kWidth, kHeight, pixels, error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* loaded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // PNG is lossless and stb_image returns the top row first, so equality also shows that the
    // writer neither flips the rows nor swaps channels.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), loaded));
    stbi_image_free(loaded);
    std::filesystem::remove(path);

    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", kWidth, kHeight, pixels, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
    // A width of 161 would need 161 * 120 * 4 = 77280 bytes, but the picture holds 76800. The
    // writer must refuse instead of reading past the end.
    EXPECT_FALSE(WritePng(path.string(), kWidth + 1, kHeight, pixels, error));
    EXPECT_NE(error.find("161x120"), std::string::npos);
}

class OffscreenGLES : public OffscreenGL {
protected:
    // The constructor runs before SetUp, so the flag is in place when the window settings are
    // filled in.
    OffscreenGLES() { allowCore = false; }
};

TEST_F(OffscreenGLES, SameShadersDrawTheBoxOnES3) {
    EXPECT_EQ(window->Flavor(), GlFlavor::Es30);
    const auto pixels = Draw();
    const double share = BackgroundShare(pixels);
    EXPECT_GT(share, 0.5);
    EXPECT_LT(share, 0.95);
}

TEST(Window, SaysWhyWhenNoContextCanBeHad) {
    // The dummy driver offers no GL at all. The hint outlasts this test, but the fixture's SetUp
    // sets its own driver again with the same priority.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    auto window = Window::Open(WindowSettings{}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no OpenGL 3.3 or OpenGL ES 3.0 context"), std::string::npos) << error;
}

}  // namespace
}  // namespace annelid::testing
