#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/sound_library.h"

namespace annelid::testing {
namespace {

std::string File(const std::string& clips, const std::string& entries = "{}") {
    return R"({"format": "annelid-sound/1", "clips": )" + clips + R"(, "entries": )" + entries + "}";
}

const char* kGood = R"("good": {"duration": 0.1, "layers": [{"wave": "sine", "frequency": 440}]})";

TEST(SoundFilesTest, ABrokenRecipeIsNamedByFileClipAndFieldAndTheRestStillLoad) {
    struct Case {
        std::string recipe;
        std::string field;
    };
    const Case cases[] = {
        {R"({"duration": 0.1, "layers": [{"wave": "hum"}]})", "layers[0].wave"},
        {R"({"duration": -1, "layers": [{"wave": "sine"}]})", "duration"},
        {R"({"duration": 0.1, "layers": []})", "layers"},
        {R"({"duration": 0.1, "layers": [{"wave": "noise", "filter": {"type": "lowpass", "cutoff": [100, 90000]}}]})",
         "layers[0].filter.cutoff"},
        {R"({"duration": 0.1, "layers": [{"wave": "sine", "frequency": [1, 2, 3]}]})", "layers[0].frequency"},
        {R"({"duration": 0.1, "layers": [{"wave": "sine", "envelope": {"atack": 0.1}}]})",
         "layers[0].envelope.atack"},
        {R"({"duration": 0.4, "loop": true, "loopFade": 0.3, "layers": [{"wave": "sine"}]})", "loopFade"},
    };
    for (const Case& c : cases) {
        SoundLibrary library;
        host::LoadErrors errors;
        library.LoadText(File("{" + std::string(kGood) + R"(, "bad": )" + c.recipe + "}"), "test.json",
                         errors);
        ASSERT_EQ(errors.Count(), 1u) << c.recipe << "\n" << errors.ToString();
        const host::LoadError& e = errors.All()[0];
        EXPECT_EQ(e.file, "test.json");
        EXPECT_EQ(e.object, "bad");
        EXPECT_EQ(e.field, c.field) << e.ToString();
        EXPECT_NE(library.bank().Find("good"), nullptr);
        EXPECT_EQ(library.bank().Find("bad"), nullptr);
    }
}

TEST(SoundFilesTest, AnEntryWithAnUnknownClipOrGroupIsReportedAndLeftOut) {
    SoundLibrary library;
    host::LoadErrors errors;
    library.LoadText(File("{" + std::string(kGood) + "}",
                          R"({"ok": {"clips": ["good"], "volume": [0.2, 0.4], "group": "interface"},
                              "lost": {"clips": ["missing"]},
                              "odd": {"clips": ["good"], "group": "cellar"},
                              "loud": {"clips": ["good"], "volume": [0.5, 2]}})"),
                     "test.json", errors);
    ASSERT_EQ(errors.Count(), 3u) << errors.ToString();
    EXPECT_EQ(errors.All()[0].object, "lost");
    EXPECT_EQ(errors.All()[0].field, "clips[0]");
    EXPECT_EQ(errors.All()[1].object, "loud");
    EXPECT_EQ(errors.All()[2].object, "odd");
    const AudioEntry* ok = library.Entry("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->group, host::AudioBus::Interface);
    EXPECT_FLOAT_EQ(ok->volume.min, 0.2f);
    EXPECT_FLOAT_EQ(ok->volume.max, 0.4f);
    EXPECT_EQ(library.Entry("lost"), nullptr);
}

TEST(SoundFilesTest, EveryStyleHasItsAmbienceAndSlideAndTheFlowItsEntries) {
    SoundLibrary library;
    host::LoadErrors errors;
    library.LoadFolder(std::filesystem::path(ANNELID_CONTENT_DIR) / "sounds", errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    // Every shipped style names a looping ambience and a slide that exist.
    int styles = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(ANNELID_CONTENT_DIR) / "styles")) {
        std::ifstream in(file.path());
        const nlohmann::json style = nlohmann::json::parse(in, nullptr, false);
        if (!style.is_object() || !style.contains("ambient"))
            continue;
        ++styles;
        const AudioEntry* ambient = library.Entry(style["ambient"].get<std::string>());
        ASSERT_NE(ambient, nullptr) << file.path();
        EXPECT_TRUE(ambient->loop) << file.path();
        ASSERT_TRUE(style.contains("slide")) << file.path();
        EXPECT_NE(library.Entry(style["slide"].get<std::string>()), nullptr) << file.path();
    }
    EXPECT_GE(styles, 5);
    ASSERT_NE(library.Entry("ambient.planet"), nullptr);
    EXPECT_TRUE(library.Entry("ambient.planet")->loop);
    for (const char* name :
         {"worm.step",     "worm.pickup",    "laser.hum",       "piston.out",       "piston.in",
          "button.press",  "button.release", "wireless.hum",    "wireless.crackle", "body.spawn",
          "worm.goal",     "counter.tick",   "bomb.blast",      "laser.fire",       "block.break",
          "block.split",   "worm.cut",       "victory",         "menu.select",      "menu.action",
          "transition.in", "transition.out", "planet.selected", "planet.pressed"})
        EXPECT_NE(library.Entry(name), nullptr) << name;
    EXPECT_EQ(library.Entry("menu.select")->group, host::AudioBus::Interface);
    EXPECT_EQ(library.Entry("ambient.planet")->group, host::AudioBus::Map);
}

}  // namespace
}  // namespace annelid::testing
