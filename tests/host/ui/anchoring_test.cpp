#include <gtest/gtest.h>

#include "host/render/null_overlay_renderer.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "ui_fixture.h"

namespace annelid::testing {
namespace {

using namespace host;

struct ScreenCase {
    const char* name;
    int width, height;
    float scale;  // pixels per unit of the 1280x720 reference, by the short side
};

const ScreenCase kScreens[] = {
    {"Window720p", 1280, 720, 1.0f},
    {"Screen4K", 3840, 2160, 3.0f},
    {"PhonePortrait", 720, 1280, 1.0f},
};

class AnchoringTest : public UiSceneTest, public ::testing::WithParamInterface<ScreenCase> {};

void ExpectBox(const UiBox& box, float x, float y, float w, float h) {
    EXPECT_NEAR(box.x, x, 0.01f);
    EXPECT_NEAR(box.y, y, 0.01f);
    EXPECT_NEAR(box.width, w, 0.01f);
    EXPECT_NEAR(box.height, h, 0.01f);
}

TEST_P(AnchoringTest, WidgetsFollowTheEdgesTheyAreAnchoredTo) {
    const ScreenCase& s = GetParam();
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height), k = s.scale;
    UiImage& corner = Add<UiImage>("BottomRight");
    RectOf(corner).Anchor({1.0f, 1.0f}, {-20.0f, -20.0f}, {200.0f, 60.0f});
    UiImage& top = Add<UiImage>("TopMiddle");
    RectOf(top).Anchor({0.5f, 0.0f}, {0.0f, 10.0f}, {300.0f, 50.0f});
    UiImage& centre = Add<UiImage>("Centre");
    RectOf(centre).Anchor({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
    UiImage& bar = Add<UiImage>("StretchedBar");
    RectOf(bar).Stretch(16.0f, 16.0f, 16.0f, 0.0f);
    RectOf(bar).anchorMax.y = 0.0f;  // a top strip: stretched across, 48 tall
    RectOf(bar).size.y = 48.0f;
    RectOf(bar).pivot.y = 0.0f;
    RectOf(bar).position.y = 16.0f;
    UiImage& inner = Add<UiImage>("InCentre", &centre.gameObject());
    RectOf(inner).Anchor({0.0f, 0.0f}, {10.0f, 10.0f}, {50.0f, 50.0f});

    ui->Build(scene, s.width, s.height);

    EXPECT_FLOAT_EQ(canvas->ScaleFor(s.width, s.height), k);
    ExpectBox(corner.Box(), W - 220.0f * k, H - 80.0f * k, 200.0f * k, 60.0f * k);
    ExpectBox(top.Box(), W * 0.5f - 150.0f * k, 10.0f * k, 300.0f * k, 50.0f * k);
    ExpectBox(centre.Box(), W * 0.5f - 200.0f * k, H * 0.5f - 150.0f * k, 400.0f * k, 300.0f * k);
    ExpectBox(bar.Box(), 16.0f * k, 16.0f * k, W - 32.0f * k, 48.0f * k);
    ExpectBox(inner.Box(), centre.Box().x + 10.0f * k, centre.Box().y + 10.0f * k, 50.0f * k, 50.0f * k);
    // Everything stays on the screen, the phone's narrow one too.
    for (const UiImage* image : {&corner, &top, &centre, &bar}) {
        EXPECT_GE(image->Box().x, 0.0f) << image->gameObject().Name();
        EXPECT_LE(image->Box().x + image->Box().width, W) << image->gameObject().Name();
    }
}

TEST_P(AnchoringTest, TextIsRasterisedAtTheSizeItIsShown) {
    const ScreenCase& s = GetParam();
    UiText& label = Add<UiText>("Label");
    RectOf(label).Anchor({0.0f, 0.0f}, {20.0f, 20.0f}, {600.0f, 40.0f});
    label.fontSize = 24.0f;
    label.wrap = false;
    label.SetText("Options");
    ui->Build(scene, s.width, s.height);
    const float lineHeight = fonts->Metrics(static_cast<int>(24.0f * s.scale)).lineHeight;
    EXPECT_NEAR(label.Layout().Height(), lineHeight, 1.0f);
    // About 24 units tall on every screen: readable at 720p, on a phone and at 4K.
    EXPECT_GE(label.Layout().Height() / s.scale, 24.0f);
    EXPECT_LE(label.Layout().Height() / s.scale, 32.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchoringTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSceneTest, ScaleModesFitTheReferenceSizeAsTheyPromise) {
    struct Case {
        CanvasScaleMode mode;
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {CanvasScaleMode::ShortSide, 1920, 1080, 1.5f},
        {CanvasScaleMode::Shrink, 720, 1280, 0.5625f},
        {CanvasScaleMode::Shrink, 2560, 720, 1.0f},
        {CanvasScaleMode::Expand, 720, 1280, 1280.0f / 720.0f},
        {CanvasScaleMode::ConstantPixel, 3840, 2160, 1.0f},
    };
    for (const Case& c : cases) {
        canvas->scaleMode = c.mode;
        EXPECT_FLOAT_EQ(canvas->ScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

TEST_F(UiSceneTest, ALocalScaleScalesTheBoxAboutItsPivotAndItsChildren) {
    UiImage& frame = Add<UiImage>("Frame");
    RectOf(frame).Anchor({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    UiImage& child = Add<UiImage>("Child", &frame.gameObject());
    RectOf(child).Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    frame.transform().SetLocalScale(Vec3(0.5f, 0.5f, 1.0f));
    ui->Build(scene, 1280, 720);
    ExpectBox(frame.Box(), 640.0f - 50.0f, 360.0f - 25.0f, 100.0f, 50.0f);
    ExpectBox(child.Box(), 590.0f, 335.0f, 100.0f, 50.0f);
    frame.transform().SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));  // a menu opening from nothing
    ui->Build(scene, 1280, 720);
    EXPECT_EQ(frame.Box().width, 0.0f);
}

TEST_F(UiSceneTest, InactiveObjectsAndDisabledWidgetsAreNotDrawn) {
    UiImage& shown = Add<UiImage>("Shown");
    UiImage& hidden = Add<UiImage>("Hidden");
    UiImage& under = Add<UiImage>("UnderHidden", &hidden.gameObject());
    UiImage& off = Add<UiImage>("Off");
    hidden.gameObject().SetActive(false);
    off.SetEnabled(false);
    (void)shown;
    (void)under;
    NullOverlayRenderer null;
    null.DrawOverlay(ui->Build(scene, 1280, 720), {1280, 720, 0});
    EXPECT_EQ(null.QuadCount(), 1u);
    EXPECT_EQ(null.Batches().size(), 1u);
    EXPECT_EQ(null.Width(), 1280);
}

TEST_F(UiSceneTest, PanelsAndTextShareOneBatch) {
    UiImage& panel = Add<UiImage>("Panel");
    RectOf(panel).Anchor({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    UiText& text = Add<UiText>("Text", &panel.gameObject());
    RectOf(text).Stretch(10.0f, 10.0f, 10.0f, 10.0f);
    text.SetText("Play 开始 Играть");
    const OverlayList& list = ui->Build(scene, 1280, 720);
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_GT(list.QuadCount(), 10u);
    // The panel comes first, so the text is drawn over it.
    EXPECT_EQ(list.Vertices()[0].x, panel.Box().x);
}

TEST_F(UiSceneTest, ACanvasWithAHigherSortOrderDrawsLast) {
    UiImage& low = Add<UiImage>("Low");
    host::GameObject& top = scene.NewObject("TopCanvas");
    UiCanvas& topCanvas = top.AddComponent<UiCanvas>();
    topCanvas.sortOrder = 5;
    GameObject& highObject = scene.NewObject("High", &top.transform());
    highObject.AddComponent<UiRect>().Anchor({0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    UiImage& high = highObject.AddComponent<UiImage>();
    // Made first in the scene, but sorted behind.
    canvas->sortOrder = 0;
    ui->Build(scene, 1280, 720);
    EXPECT_EQ(ui->Raycast(Vec2(5.0f, 5.0f)), &high);
    RectOf(low).Stretch(0, 0, 0, 0);
    topCanvas.sortOrder = -1;
    ui->Build(scene, 1280, 720);
    EXPECT_EQ(ui->Raycast(Vec2(5.0f, 5.0f)), &low);
}

}  // namespace
}  // namespace annelid::testing
