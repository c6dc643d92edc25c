#include "actions/object_template_field.h"

#include <map>

namespace {

// Live templates handed from a component to its copy, by the name they were
// encoded under; a copy must share the template even when no resolver knows it.
std::map<std::string, std::weak_ptr<const host::ObjectTemplate>>& LiveTemplates() {
    static std::map<std::string, std::weak_ptr<const host::ObjectTemplate>> live;
    return live;
}

}  // namespace

host::FieldValue host::FieldCodec<std::shared_ptr<const host::ObjectTemplate>>::Encode(
    const std::shared_ptr<const ObjectTemplate>& value) {
    if (!value)
        return FieldValue();
    LiveTemplates()[value->name] = value;
    return FieldValue(value->name);
}

bool host::FieldCodec<std::shared_ptr<const host::ObjectTemplate>>::Decode(
    const FieldValue& value, std::shared_ptr<const ObjectTemplate>& out, DecodeContext& ctx) {
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!value.IsString())
        return ctx.Fail(std::string("expected the name of an object template, got ") + value.KindName());
    const std::string& name = value.AsString();
    if (ctx.assets) {
        if (auto found = ctx.assets->Find("template", name)) {
            out = std::static_pointer_cast<const ObjectTemplate>(found);
            return true;
        }
    }
    if (auto it = LiveTemplates().find(name); it != LiveTemplates().end()) {
        if (auto live = it->second.lock()) {
            out = std::move(live);
            return true;
        }
    }
    return ctx.Fail("no object template named '" + name + "'");
}
