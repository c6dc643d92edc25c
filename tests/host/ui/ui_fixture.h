#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/scene.h"
#include "host/ui/font_library.h"
#include "host/ui/glyph_atlas.h"
#include "host/ui/ui_canvas.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_system.h"

namespace annelid::testing {

// The game's own font chain, opened once for a test program; notices are kept
// instead of printed.
struct SharedFonts {
    std::unique_ptr<host::FontLibrary> fonts;
    std::vector<std::string> notices;

    static SharedFonts& Get() {
        static SharedFonts shared = [] {
            SharedFonts s;
            host::LoadErrors errors;
            s.fonts = host::FontLibrary::OpenDefault(errors);
            EXPECT_TRUE(errors.Empty()) << errors.ToString();
            return s;
        }();
        if (shared.fonts)
            shared.fonts->SetNoticeSink([](std::string_view line) { Get().notices.emplace_back(line); });
        return shared;
    }
};

// A scene with one canvas and a UiSystem drawing it.
class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = SharedFonts::Get().fonts.get();
        ASSERT_NE(fonts, nullptr);
        ui = std::make_unique<host::UiSystem>(*fonts);
        host::GameObject& root = scene.NewObject("Canvas");
        canvas = &root.AddComponent<host::UiCanvas>();
    }

    template <class W>
    W& Add(const std::string& name, host::GameObject* parent = nullptr) {
        host::GameObject& object =
            scene.NewObject(name, parent ? &parent->transform() : &canvas->transform());
        object.AddComponent<host::UiRect>();
        return object.AddComponent<W>();
    }

    static host::UiRect& RectOf(host::Component& c) { return *c.gameObject().GetComponent<host::UiRect>(); }

    host::Scene scene;
    host::FontLibrary* fonts = nullptr;
    std::unique_ptr<host::UiSystem> ui;
    host::UiCanvas* canvas = nullptr;
};

}  // namespace annelid::testing
