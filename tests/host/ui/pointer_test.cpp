#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/input/input_state.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_hold_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "ui_fixture.h"

namespace annelid::testing {
namespace {

using namespace host;

// Writes what a row hears, the way a menu option listens on its row.
class PointerLog : public Component, public IPointerHandler {
public:
    explicit PointerLog(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(const PointerEvent&) override { log_.push_back("enter " + gameObject().Name()); }
    void OnPointerExit(const PointerEvent&) override { log_.push_back("exit " + gameObject().Name()); }
    void OnPointerDown(const PointerEvent&) override { log_.push_back("down " + gameObject().Name()); }
    void OnPointerUp(const PointerEvent&) override { log_.push_back("up " + gameObject().Name()); }
    void OnPointerClick(const PointerEvent&) override { log_.push_back("click " + gameObject().Name()); }

private:
    std::vector<std::string>& log_;
};

class PointerTest : public UiSceneTest {
protected:
    // A 400x300 panel in the middle of a 1280x720 screen with a button at its top-left.
    void SetUp() override {
        UiSceneTest::SetUp();
        panel = &Add<UiImage>("Panel");
        RectOf(*panel).Anchor({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
        button = &Add<UiButton>("Button", &panel->gameObject());
        RectOf(*button).Anchor({0.0f, 0.0f}, {20.0f, 20.0f}, {160.0f, 50.0f});
        label = &Add<UiText>("Label", &button->gameObject());
        RectOf(*label).Stretch(0, 0, 0, 0);
        label->SetText("Play");
        button->onClick.Add(this, [this] { ++clicks; });
        Build();
    }
    void Build() { ui->Build(scene, 1280, 720); }
    Vec2 Centre(const UiWidget& w) const {
        return {w.Box().x + w.Box().width / 2, w.Box().y + w.Box().height / 2};
    }

    UiImage* panel = nullptr;
    UiButton* button = nullptr;
    UiText* label = nullptr;
    int clicks = 0;
};

TEST_F(PointerTest, RaycastFindsTheTopmostTargetAndLetsTextThrough) {
    std::vector<UiWidget*> hits;
    ui->RaycastAll(Centre(*button), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], button);  // the label on top is not a target
    EXPECT_EQ(hits[1], panel);
    EXPECT_EQ(ui->Raycast(Vec2(panel->Box().x + 390.0f, panel->Box().y + 290.0f)), panel);
    EXPECT_EQ(ui->Raycast(Vec2(5.0f, 5.0f)), nullptr);
    // The box's far edges are outside: boxes side by side never both take a pixel.
    EXPECT_EQ(ui->Raycast(Vec2(panel->Box().x + panel->Box().width, Centre(*panel).y)), nullptr);
    label->raycastTarget = true;
    EXPECT_EQ(ui->Raycast(Centre(*button)), label);
}

TEST_F(PointerTest, HitTestingFollowsTheLastDrawnLayout) {
    const Vec2 before = Centre(*button);
    RectOf(*button).position = Vec2(220.0f, 20.0f);
    EXPECT_EQ(ui->Raycast(before), button);  // not drawn there yet
    Build();
    EXPECT_EQ(ui->Raycast(before), panel);
    button->gameObject().SetActive(false);
    Build();
    EXPECT_EQ(ui->Raycast(Centre(*panel)), panel);
}

TEST_F(PointerTest, AClickNeedsDownAndUpOnTheSameWidget) {
    const Vec2 on = Centre(*button);
    ui->PointerDown(kMousePointer, on);
    EXPECT_TRUE(button->Pressed());
    ui->PointerUp(kMousePointer, on);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Pressed());

    ui->PointerDown(kMousePointer, on);
    ui->PointerMove(kMousePointer, Vec2(5.0f, 5.0f));
    ui->PointerUp(kMousePointer, Vec2(5.0f, 5.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Pressed()) << "the up reaches the pressed widget wherever the pointer is";

    ui->PointerDown(kMousePointer, Centre(*panel));
    ui->PointerUp(kMousePointer, on);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, EnterAndExitReachEveryObjectTheHoverCrosses) {
    std::vector<std::string> log;
    panel->gameObject().AddComponent<PointerLog>(log);
    button->gameObject().AddComponent<PointerLog>(log);
    ui->PointerMove(kMousePointer, Centre(*panel));
    ui->PointerMove(kMousePointer, Centre(*button));
    ui->PointerMove(kMousePointer, Centre(*button) + Vec2(1.0f, 0.0f));
    ui->PointerMove(kMousePointer, Vec2(5.0f, 5.0f));
    const std::vector<std::string> expected = {"enter Panel", "enter Button", "exit Button", "exit Panel"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(button->Hovered());
    EXPECT_FALSE(ui->PointerOverUi(kMousePointer));
}

TEST_F(PointerTest, DownBubblesToTheNearestHandler) {
    std::vector<std::string> log;
    panel->gameObject().AddComponent<PointerLog>(log);
    UiImage& icon = Add<UiImage>("Icon", &panel->gameObject());  // no handler of its own
    RectOf(icon).Anchor({1.0f, 1.0f}, {-10.0f, -10.0f}, {40.0f, 40.0f});
    Build();
    ui->PointerDown(kMousePointer, Centre(icon));
    ui->PointerUp(kMousePointer, Centre(icon));
    const std::vector<std::string> expected = {"enter Panel", "down Panel", "up Panel", "click Panel"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, ToggleFlipsOnClickAndReportsEveryChange) {
    UiToggle& toggle = Add<UiToggle>("Toggle", &panel->gameObject());
    RectOf(toggle).Anchor({1.0f, 0.0f}, {-20.0f, 20.0f}, {40.0f, 40.0f});
    std::vector<bool> changes;
    toggle.onValueChanged.Add(this, [&](bool v) { changes.push_back(v); });
    Build();
    ui->PointerDown(kMousePointer, Centre(toggle));
    ui->PointerUp(kMousePointer, Centre(toggle));
    toggle.SetIsOn(true);  // no change, no notice
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, SliderFollowsThePressAndTheDragWithinItsRange) {
    UiSlider& slider = Add<UiSlider>("Slider", &panel->gameObject());
    RectOf(slider).Anchor({0.0f, 1.0f}, {20.0f, -20.0f}, {200.0f, 30.0f});
    slider.SetRange(0.0f, 2.0f);
    std::vector<float> values;
    slider.onValueChanged.Add(this, [&](float v) { values.push_back(v); });
    Build();
    const UiBox b = slider.Box();
    const float y = b.y + b.height / 2;
    ui->PointerDown(kMousePointer, Vec2(b.x + b.width * 0.25f, y));
    ui->PointerMove(kMousePointer,
                    Vec2(b.x + b.width * 0.75f, y + 100.0f));  // off the slider, still dragging
    ui->PointerMove(kMousePointer, Vec2(b.x + b.width * 3.0f, y));
    ui->PointerUp(kMousePointer, Vec2(b.x + b.width * 3.0f, y));
    ui->PointerMove(kMousePointer, Vec2(b.x, y));  // released: no drag
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.5f, 1e-4f);
    EXPECT_NEAR(values[1], 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(values[2], 2.0f);
    slider.SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST_F(PointerTest, HoldButtonHoldsWhileItsTouchIsDown) {
    UiHoldButton& hold = Add<UiHoldButton>("Hold");
    RectOf(hold).Anchor({1.0f, 1.0f}, {-30.0f, -30.0f}, {120.0f, 120.0f});
    int presses = 0, releases = 0;
    hold.onPress.Add(this, [&] { ++presses; });
    hold.onRelease.Add(this, [&] { ++releases; });
    Build();
    ui->PointerDown(7, Centre(hold));
    EXPECT_TRUE(hold.Held());
    ui->PointerDown(8, Centre(*button));  // another finger elsewhere changes nothing here
    ui->PointerMove(7, Vec2(5.0f, 5.0f));
    EXPECT_TRUE(hold.Held()) << "sliding off keeps the hold";
    ui->PointerUp(8, Centre(*button));
    EXPECT_TRUE(hold.Held());
    EXPECT_EQ(clicks, 1);
    ui->PointerUp(7, Vec2(5.0f, 5.0f));
    EXPECT_FALSE(hold.Held());
    ui->PointerDown(9, Centre(hold));
    ui->PointerCancel(9);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_FALSE(ui->PointerOverUi(9));
}

TEST_F(PointerTest, InputIsReadWithItsBottomLeftOriginTurned) {
    InputState input;
    const Vec2 target = Centre(*button);
    const Vec2 bottomLeft(target.x, 720.0f - target.y);
    input.MoveMouse(bottomLeft, Vec2(0.0f));
    input.PressMouseButton(kMousePrimary);
    ui->FeedInput(input, 720);
    EXPECT_TRUE(button->Pressed());
    input.BeginFrame();
    input.ReleaseMouseButton(kMousePrimary);
    ui->FeedInput(input, 720);
    EXPECT_EQ(clicks, 1);

    input.BeginFrame();
    input.BeginTouch(3, bottomLeft);
    ui->FeedInput(input, 720);
    input.BeginFrame();
    input.EndTouch(3, bottomLeft);
    ui->FeedInput(input, 720);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, ADestroyedWidgetIsNoLongerHitNorPressed) {
    ui->PointerDown(kMousePointer, Centre(*button));
    scene.Destroy(button->gameObject());
    scene.Step(1.0 / 60.0);
    ui->PointerUp(kMousePointer, Centre(*panel));
    EXPECT_EQ(ui->Raycast(Centre(*panel)), panel);
    Build();
    EXPECT_EQ(ui->Raycast(Vec2(panel->Box().x + 100.0f, panel->Box().y + 45.0f)), panel);
}

}  // namespace
}  // namespace annelid::testing
