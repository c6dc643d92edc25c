#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/action_add_body.h"
#include "actions/register_action_components_powered.h"
#include "host/core/scene.h"
#include "host/core/template_loader.h"

namespace annelid::testing {
namespace {

// Knows a single template and answers null for any other kind or name, which is what the failing
// test relies on.
class TemplateAssets : public host::IAssetResolver {
public:
    std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const override {
        // A shared_ptr<void> cannot be made from a pointer to const without this cast. The result
        // still shares ownership with `body`, so the pointer comparisons in the test hold.
        if (kind == "template" && name == body->name)
            return std::const_pointer_cast<host::ObjectTemplate>(body);
        return nullptr;
    }
    std::shared_ptr<const host::ObjectTemplate> body = [] {
        auto t = std::make_shared<host::ObjectTemplate>();
        t->name = "LooseBody";
        t->root.name = "LooseBody";
        return t;
    }();
};

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes. "LooseBody"
// yields the field "bodyPrefab": "LooseBody".
std::string SpawnerFile(std::string_view body) {
    return R"({"name": "Spawner", "root": {"name": "Spawner", "components": [
        {"type": "ActionAddBody", "fields": {"bodyPrefab": ")" +
           std::string(body) + R"("}}]}})";
}

TEST(SpawnerTemplateField, NamedTemplateIsFoundThroughTheAssetsAndSharedByACopy) {
    host::ComponentRegistry registry;
    RegisterPoweredActionComponents(registry);
    TemplateAssets assets;
    host::LoadErrors errors;
    auto parsed = host::ParseTemplate(SpawnerFile("LooseBody"), "spawner.json", registry, errors, &assets);
    ASSERT_TRUE(parsed) << errors.ToString();

    host::Scene scene(&registry);
    scene.SetAssetResolver(&assets);
    host::GameObject& made = scene.Instantiate(*parsed);
    auto* spawner = made.GetComponent<ActionAddBody>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->bodyPrefab, assets.body);

    host::GameObject& copy = scene.Copy(made);
    EXPECT_EQ(copy.GetComponent<ActionAddBody>()->bodyPrefab, assets.body);
}

TEST(SpawnerTemplateField, UnknownTemplateIsRefusedWithItsName) {
    host::ComponentRegistry registry;
    RegisterPoweredActionComponents(registry);
    TemplateAssets assets;
    host::LoadErrors errors;
    EXPECT_FALSE(host::ParseTemplate(SpawnerFile("Nowhere"), "spawner.json", registry, errors, &assets));
    EXPECT_NE(errors.ToString().find("Nowhere"), std::string::npos) << errors.ToString();
    EXPECT_NE(errors.ToString().find("spawner.json"), std::string::npos) << errors.ToString();
}

}  // namespace
}  // namespace annelid::testing
