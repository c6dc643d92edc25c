#pragma once

#include <string>
#include <vector>

#include "host/core/field_value.h"
#include "host/core/math.h"

namespace host {

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    FieldValue::Record fields;
};

struct TemplateNode {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// An authored scene object tree that can be instantiated: component types with
// their authored values. Templates are data; instantiating never changes them.
struct ObjectTemplate {
    std::string name;
    std::string sourceFile;  // for error messages
    TemplateNode root;
};

}  // namespace host
