#include "app/game_menus.h"

#include <deque>
#include <functional>

#include "achievements/achievement.h"
#include "achievements/achievement_listener.h"
#include "achievements/achievement_manager.h"
#include "app/game_world.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "host/render/camera.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_canvas.h"
#include "host/ui/ui_hold_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "input/keyboard_input_keys.h"
#include "input/keyboard_input_updater.h"
#include "persistence/preferences.h"
#include "persistence/record_file/notices.h"
#include "persistence/save_data.h"
#include "persistence/save_manager.h"
#include "progression/level_slot.h"
#include "ui/menu_pointer.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_audio.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widget_binding.h"
#include "ui/ui_animations.h"
#include "ui/ui_hold_button.h"
#include "ui/ui_state_enablers.h"

namespace annelid {

namespace {

// Every row of every menu sounds alike: a tick when it is selected, a press when it is activated.
const MenuUIAudioEntry kRowSounds{{"menu.select"}, {"menu.action"}};

// The stored preference that hides the level's HUD (1 shown, 0 hidden).
constexpr const char* kHudKey = "hud_visible";

// Runs a callback in every frame's updates, after the menus moved.
class EachFrameUi final : public host::Component {
public:
    std::function<void()> action;

protected:
    void LateUpdate() override {
        if (action)
            action();
    }
};

// The scene's input, whoever feeds it (the window, a test, the offscreen keys); null without.
const host::InputState* Devices(const host::Scene& scene) {
    const host::InputService* service = host::InputService::Find(scene);
    return service ? &service->state() : nullptr;
}

host::GameObject& Child(host::Scene& scene, host::GameObject& parent, const std::string& name) {
    return scene.NewObject(name, &parent.transform());
}

host::UiText& Label(host::GameObject& object, float size, host::TextAlign align) {
    host::UiText& text = object.AddComponent<host::UiText>();
    text.fontSize = size;
    text.align = align;
    text.wrap = false;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return text;
}

// Short messages at the bottom of the screen, one at a time, that take no input.
class NoticeBoard final : public host::Component, public IAchievementListener {
public:
    static constexpr double kShownFor = 4.0;
    host::GameObject* panel = nullptr;
    host::UiText* text = nullptr;

    void OnUnlock(Achievement id) override {
        queue_.push_back("Achievement unlocked: " + AchievementName(id));
    }
    void OnInitialized() override {}

protected:
    void Start() override {
        AchievementManager::AddListener(*this);
        listening_ = true;
    }
    void OnDestroy() override {
        if (listening_)
            AchievementManager::RemoveListener(*this);
    }
    void Update() override {
        for (std::string& message : Notices::Take())
            queue_.push_back(std::move(message));
        const double now = time().time;
        if (showing_ && now - shownAt_ >= kShownFor)
            showing_ = false;
        if (!showing_ && !queue_.empty()) {
            text->SetText(queue_.front());
            queue_.pop_front();
            shownAt_ = now;
            showing_ = true;
        }
        panel->SetActive(showing_);
    }

private:
    std::deque<std::string> queue_;
    double shownAt_ = 0.0;
    bool showing_ = false;
    bool listening_ = false;
};

}  // namespace

std::optional<MenuBook> LoadGameMenus(const std::filesystem::path& contentDir, host::LoadErrors& errors) {
    const MenuFileRules rules{{"resetProgress", "undo", "restart", "leaveLevel"}, {"main", "pause"}};
    return LoadMenuFolder(contentDir / "menus", rules, errors);
}

GameMenus::GameMenus(GameWorld& world, const MenuBook& book, int screenWidth, int screenHeight)
    : world_(world), screen_(static_cast<float>(screenWidth), static_cast<float>(screenHeight)) {
    host::Scene& scene = world.scene();
    AddSelector();
    host::GameObject& canvas = scene.NewObject("Screen UI");
    canvas.AddComponent<host::UiCanvas>();
    canvas.AddComponent<MenuWidgetBinding>().screenHeight = static_cast<float>(screenHeight);
    AddSlotLabels(canvas);
    AddHud(canvas);
    AddMenuButton(canvas);
    AddNotices(canvas);
    host::GameObject& menuLayer = Child(scene, canvas, "Menus");
    menuLayer.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    const std::map<std::string, std::function<void()>> actions{
        {"resetProgress", [&world] { world.flow().RestartProgress(true); }},
        {"undo", [&world] { world.manager().MarkUndo(); }},
        {"restart", [&world] { world.manager().MarkRestart(); }},
        {"leaveLevel", [&world] { world.manager().MarkExitLevel(); }},
    };
    menus_ = BuiltMenus::Build(scene, menuLayer.transform(), book, actions);
    // Menus play on the interface route, which neither the map nor the level fades.
    IMenuAudioSource* sounds = world.menuAudio();
    if (!sounds)
        sounds = selector_->gameObject().GetComponent<SilentMenuAudioSource>();
    for (const auto& [name, menu] : menus_.menus)
        menu->asource = sounds;
    for (MenuUIOption* row : scene.FindAll<MenuUIOption>(true))
        row->audioEntry = &kRowSounds;
    // The menu button opens the main menu on the planet and the pause menu in a level.
    MenuUI* main = menus_.Find("main");
    MenuUI* pause = menus_.Find("pause");
    selector_->defaultMenu = main;
    const GameStateManager* states = scene.FindFirst<GameStateManager>(true);
    canvas.AddComponent<EachFrameUi>().action = [this, main, pause, states] {
        menuButton_->SetActive(!selector_->Top());
        if (selector_->Top())
            return;
        selector_->defaultMenu = states->GameState() == GameState::Level ? pause : main;
        // The titles are rewritten only when the level changes, not every frame.
        std::string label = LevelLabel();
        if (!shownLevel_ || label != *shownLevel_) {
            menus_.SetLevel(label);
            shownLevel_ = std::move(label);
        }
    };
}

GameMenus::~GameMenus() = default;

bool GameMenus::MenusOpen() const {
    return selector_->Top() != nullptr;
}

void GameMenus::AddSelector() {
    host::GameObject& object = world_.scene().NewObject("Menu Selector");
    selector_ = &object.AddComponent<MenuUISelector>();
    object.AddComponent<SilentMenuAudioSource>();
    object.AddComponent<MenuPointer>();
    GameWorld* world = &world_;
    selector_->quitApplication = [world] { world->quitRequested = true; };
}

std::string GameMenus::LevelLabel() const {
    if (const LevelSlot* slot = world_.selection().CurrentSlot(); slot && world_.flow().Loadedlevel())
        return std::to_string(slot->levelNumber);
    return world_.CurrentLevelName();
}

void GameMenus::AddHud(host::GameObject& canvas) {
    host::Scene& scene = world_.scene();
    host::GameObject& hud = Child(scene, canvas, "HUD");
    hud.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    hud.AddComponent<UIStateEnabler>().visibility = UIOptionVisibility::Level;

    // The level and the moves, in the top-left corner, which the board's framing leaves free.
    host::GameObject& info = Child(scene, hud, "HUD info");
    info.AddComponent<host::UiRect>().Anchor({0.0f, 0.0f}, {14.0f, 14.0f}, {300.0f, 70.0f});
    host::UiImage& back = info.AddComponent<host::UiImage>();
    back.color = {0.05f, 0.06f, 0.10f, 0.55f};
    back.raycastTarget = false;
    host::GameObject& titleObject = Child(scene, info, "HUD level");
    titleObject.AddComponent<host::UiRect>().Anchor({0.0f, 0.0f}, {12.0f, 6.0f}, {280.0f, 32.0f});
    host::UiText& title = Label(titleObject, 22.0f, host::TextAlign::Left);
    host::GameObject& movesObject = Child(scene, info, "HUD moves");
    movesObject.AddComponent<host::UiRect>().Anchor({0.0f, 0.0f}, {12.0f, 36.0f}, {280.0f, 28.0f});
    host::UiText& moves = Label(movesObject, 18.0f, host::TextAlign::Left);
    moves.color = {0.85f, 0.88f, 0.95f, 1.0f};

    // Touch screens have no keys for these: buttons down the right edge, or
    // along the bottom when the screen stands upright.
    host::GameObject& buttons = Child(scene, hud, "HUD buttons");
    host::UiRect& buttonsRect = buttons.AddComponent<host::UiRect>();
    struct Made {
        host::GameObject* object;
        host::UiRect* rect;
    };
    std::vector<Made> made;
    const auto button = [&](const std::string& name, const std::string& text,
                            bool hold) -> host::GameObject& {
        host::GameObject& object = Child(scene, buttons, "HUD " + name);
        host::UiRect& rect = object.AddComponent<host::UiRect>();
        rect.size = {96.0f, 96.0f};
        if (hold)
            object.AddComponent<host::UiHoldButton>().color = {0.22f, 0.27f, 0.42f, 0.9f};
        else
            object.AddComponent<host::UiButton>().color = {0.22f, 0.27f, 0.42f, 0.9f};
        host::GameObject& labelObject = Child(scene, object, name + " label");
        labelObject.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        Label(labelObject, 18.0f, host::TextAlign::Center).SetText(text);
        made.push_back({&object, &rect});
        return object;
    };
    GameWorld* world = &world_;
    host::GameObject& undo = button("undo", "Undo", true);
    UIHoldButton& holdUndo = undo.AddComponent<UIHoldButton>();
    holdUndo.levelManager = &world_.manager();
    holdUndo.onAction.Add(this, [world] { world->manager().MarkUndo(); });
    host::GameObject& restart = button("restart", "Restart", false);
    ResetUIAnimation& spin = restart.AddComponent<ResetUIAnimation>();
    spin.target = &restart.GetComponent<host::UiRect>()->transform();
    restart.GetComponent<host::UiButton>()->onClick.Add(this, [world, &spin] {
        spin.Animate();
        world->manager().MarkRestart();
    });
    host::GameObject& switcher = button("switch", "Switch", false);
    switcher.AddComponent<UISwitchStateEnabler>().visibility = UIOptionVisibility::Level;
    switcher.GetComponent<host::UiButton>()->onClick.Add(this,
                                                         [world] { world->manager().MarkNextSelect(1); });

    const bool hudShown = Preferences::Get().GetInt(kHudKey, 1) != 0;
    auto touchMode = std::make_shared<bool>(false);
    hud.AddComponent<EachFrameUi>().action = [this, world, &info, &title, &moves, &buttons, &buttonsRect,
                                              made, hudShown, touchMode] {
        const host::InputState* devices = Devices(world->scene());
        if (devices) {
            // The last device used decides: a finger shows the buttons, a key or the mouse hides them.
            if (!devices->Touches().empty())
                *touchMode = true;
            else if (devices->AnyPressDown() || devices->MouseDelta() != host::Vec2(0.0f))
                *touchMode = false;
        }
        info.SetActive(hudShown);
        if (hudShown) {
            const LevelSlot* slot = world->selection().CurrentSlot();
            title.SetText(slot ? "Level " + LevelLabel() + " · " + world->CurrentLevelName()
                               : world->CurrentLevelName());
            moves.SetText("Moves: " + std::to_string(world->game().StoredMoves()));
        }
        buttons.SetActive(*touchMode);
        const host::Vec2 screen = devices ? devices->ScreenSize() : screen_;
        const bool upright = screen.y > screen.x;
        if (upright)
            buttonsRect.Anchor({0.5f, 1.0f}, {0.0f, -14.0f}, {3.0f * 108.0f, 96.0f});
        else
            buttonsRect.Anchor({1.0f, 0.5f}, {-14.0f, 0.0f}, {96.0f, 3.0f * 108.0f});
        for (size_t i = 0; i < made.size(); ++i) {
            const float along = 108.0f * static_cast<float>(i);
            made[i].rect->Anchor({0.0f, 0.0f}, upright ? host::Vec2(along, 0.0f) : host::Vec2(0.0f, along),
                                 {96.0f, 96.0f});
        }
    };
}

// Each slot's level number over it on the planet, on the half that faces the
// camera. A locked slot's chip is dark with a grey number and a padlock
// beside it; an open one is bright.
void GameMenus::AddSlotLabels(host::GameObject& canvas) {
    host::Scene& scene = world_.scene();
    host::GameObject& root = Child(scene, canvas, "Slot labels");
    root.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    root.AddComponent<UIStateEnabler>().visibility = UIOptionVisibility::Game;
    struct SlotLabel {
        const LevelSlot* slot;
        host::GameObject* chip;
        host::UiRect* rect;
        host::UiImage* back;
        host::UiText* number;
        host::GameObject* lock;
    };
    auto labels = std::make_shared<std::vector<SlotLabel>>();
    // The slots are on the map once the game manager has started: made on the first frame that has them.
    const auto make = [&scene, &root, labels](const std::vector<LevelSlot*>& slots) {
        for (const LevelSlot* slot : slots) {
            host::GameObject& chip = Child(scene, root, "Slot " + std::to_string(slot->levelNumber));
            host::UiRect& rect = chip.AddComponent<host::UiRect>();
            host::UiImage& back = chip.AddComponent<host::UiImage>();
            back.raycastTarget = false;
            back.outlineWidth = 2.0f;
            host::GameObject& numberObject = Child(scene, chip, "number");
            numberObject.AddComponent<host::UiRect>().Stretch(6.0f, 0.0f, 0.0f, 0.0f);
            host::UiText& number = Label(numberObject, 18.0f, host::TextAlign::Center);
            number.SetText(std::to_string(slot->levelNumber));
            // A padlock: a body and, above it, a shackle drawn as an outline only.
            host::GameObject& lock = Child(scene, chip, "lock");
            lock.AddComponent<host::UiRect>().Anchor({1.0f, 0.5f}, {-4.0f, 2.0f}, {12.0f, 10.0f});
            lock.AddComponent<host::UiImage>().color = {0.75f, 0.75f, 0.78f, 1.0f};
            host::GameObject& shackle = Child(scene, lock, "shackle");
            shackle.AddComponent<host::UiRect>().Anchor({0.5f, 0.0f}, {0.0f, -7.0f}, {8.0f, 9.0f});
            host::UiImage& loop = shackle.AddComponent<host::UiImage>();
            loop.color = {0.0f, 0.0f, 0.0f, 0.0f};
            loop.outlineColor = {0.75f, 0.75f, 0.78f, 1.0f};
            loop.outlineWidth = 2.0f;
            labels->push_back({slot, &chip, &rect, &back, &number, &lock});
        }
    };
    GameWorld* world = &world_;
    root.AddComponent<EachFrameUi>().action = [this, world, labels, &root, make] {
        if (labels->empty())
            make(world->flow().levelSlots);
        const host::Camera* camera = host::Camera::Main(world->scene());
        const host::UiCanvas* canvas = root.transform().Parent()->gameObject().GetComponent<host::UiCanvas>();
        const host::GameObject* map = world->map();
        if (!camera || !canvas || !map || !map->ActiveInHierarchy()) {
            for (SlotLabel& label : *labels)
                label.chip->SetActive(false);
            return;
        }
        const host::InputState* devices = Devices(world->scene());
        const host::Vec2 screen = devices ? devices->ScreenSize() : screen_;
        const float scale = canvas->ScaleFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const host::Vec3 centre = map->transform().Position();
        const host::Vec3 eye = camera->transform().Position();
        for (SlotLabel& label : *labels) {
            const host::Vec3 at = label.slot->transform().Position();
            const bool facing = glm::dot(at - centre, eye - at) > 0.0f;
            label.chip->SetActive(facing);
            if (!facing)
                continue;
            const host::Vec3 pixel = camera->WorldToScreenPoint(at);
            const bool unlocked = label.slot->info && label.slot->info->unlocked;
            const host::Vec2 size{unlocked ? 34.0f : 46.0f, 26.0f};
            label.rect->Anchor(
                {0.0f, 0.0f},
                {pixel.x / scale - size.x * 0.5f, (screen.y - pixel.y) / scale - size.y - 18.0f}, size);
            label.back->color =
                unlocked ? host::Color{0.96f, 0.96f, 0.98f, 0.92f} : host::Color{0.12f, 0.12f, 0.15f, 0.85f};
            label.back->outlineColor =
                unlocked ? host::Color{0.2f, 0.25f, 0.4f, 1.0f} : host::Color{0.45f, 0.45f, 0.5f, 1.0f};
            label.number->color =
                unlocked ? host::Color{0.1f, 0.12f, 0.2f, 1.0f} : host::Color{0.6f, 0.6f, 0.64f, 1.0f};
            label.number->align = unlocked ? host::TextAlign::Center : host::TextAlign::Left;
            label.lock->SetActive(!unlocked);
        }
    };
}

// The pointer's and the fingers' way into the menus: touch has no Escape.
void GameMenus::AddMenuButton(host::GameObject& canvas) {
    host::Scene& scene = world_.scene();
    host::GameObject& object = Child(scene, canvas, "Menu button");
    object.AddComponent<host::UiRect>().Anchor({1.0f, 0.0f}, {-14.0f, 14.0f}, {110.0f, 56.0f});
    host::UiButton& button = object.AddComponent<host::UiButton>();
    button.color = {0.22f, 0.27f, 0.42f, 0.9f};
    object.AddComponent<PulseUIAnimationPointer>().target = &object.transform();
    host::GameObject& labelObject = Child(scene, object, "Menu button label");
    labelObject.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    Label(labelObject, 20.0f, host::TextAlign::Center).SetText("Menu");
    button.onClick.Add(this, [this] {
        if (selector_->defaultMenu && !selector_->Top())
            selector_->OpenUIMenu(*selector_->defaultMenu);
    });
    menuButton_ = &object;
}

void GameMenus::AddNotices(host::GameObject& canvas) {
    host::Scene& scene = world_.scene();
    host::GameObject& board = Child(scene, canvas, "Notices");
    board.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    host::GameObject& panel = Child(scene, board, "Notice");
    panel.AddComponent<host::UiRect>().Anchor({0.5f, 1.0f}, {0.0f, -130.0f}, {620.0f, 48.0f});
    host::UiImage& back = panel.AddComponent<host::UiImage>();
    back.color = {0.08f, 0.09f, 0.14f, 0.85f};
    back.raycastTarget = false;
    host::GameObject& textObject = Child(scene, panel, "Notice text");
    textObject.AddComponent<host::UiRect>().Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    NoticeBoard& notices = board.AddComponent<NoticeBoard>();
    notices.panel = &panel;
    notices.text = &Label(textObject, 20.0f, host::TextAlign::Center);
    panel.SetActive(false);
}

void GameMenus::PressKeys(const std::vector<int>& keys) {
    host::Scene& scene = world_.scene();
    if (!service_) {
        script_ = std::make_unique<host::ScriptedInput>(screen_);
        service_ = std::make_unique<host::InputService>(scene, *script_);
        host::GameObject& object = scene.NewObject("Pressed keys");
        keyboard_ = &object.AddComponent<KeyboardInputUpdater>();
        // A copy of the stored bindings: the record's own may be replaced under the keys' feet (a
        // progress reset makes a new one).
        SaveData* record = SaveManager::SaveData();
        keys_ = std::make_unique<KeyboardInputKeys>(
            record && record->keybindings ? *record->keybindings : KeyboardInputKeys::GetDefault());
        keyboard_->keys = keys_.get();
    }
    for (int key : keys) {
        script_->HoldKey(static_cast<host::KeyCode>(key), 1);
        world_.Frame();
        world_.Frame();
    }
    world_.game().RunFor(1.0, [] { return false; });
}

}  // namespace annelid
