#include "levelfile/level_steps.h"
#include "levelfile/object_kinds.h"

namespace annelid {

using namespace kind_parts;

host::ObjectTemplate BuildLevelTemplate(const LevelPlan& level) {
    host::ObjectTemplate result;
    result.name = level.name;
    result.sourceFile = level.file;
    host::TemplateNode& root = result.root;
    root.name = level.name;

    host::FieldValue::List terrain;
    for (uint8_t value : level.terrain)
        terrain.emplace_back(static_cast<int>(value));
    host::FieldValue::Record world{
        {"terrain", std::move(terrain)}, {"width", level.width}, {"height", level.height}};
    root.components.push_back(
        Component("WorldHandler", {{"world", std::move(world)}, {"style", level.style}}));

    host::FieldValue::List worms;
    for (const WormPlan& worm : level.worms) {
        host::FieldValue::List parts;
        for (const std::string& body : worm.body)
            parts.push_back(LinkTo(body));
        worms.push_back(host::FieldValue::Record{{"snake", LinkTo(worm.head)}, {"parts", std::move(parts)}});
    }
    root.components.push_back(Component("WormStart", {{"parts", std::move(worms)}}));

    for (const PlacedObject& object : level.objects)
        root.children.push_back(object.kind->build(object, level));
    return result;
}

}  // namespace annelid
