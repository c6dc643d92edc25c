#include "actions/object_template_field.h"

#include <map>
#include <mutex>

namespace {

// Live templates handed from a component to its copy, by the name they were
// encoded under; a copy must share the template even when no resolver knows it.
// A template loaded on one thread may be copied on another, so they share one
// table behind a lock.
struct LiveTable {
    std::mutex guard;
    std::map<std::string, std::weak_ptr<const host::ObjectTemplate>> live;
};

LiveTable& LiveTemplates() {
    static LiveTable table;
    return table;
}

}  // namespace

host::FieldValue host::FieldCodec<std::shared_ptr<const host::ObjectTemplate>>::Encode(
    const std::shared_ptr<const ObjectTemplate>& value) {
    if (!value)
        return FieldValue();
    LiveTable& table = LiveTemplates();
    const std::lock_guard<std::mutex> lock(table.guard);
    table.live[value->name] = value;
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
    LiveTable& table = LiveTemplates();
    const std::lock_guard<std::mutex> lock(table.guard);
    if (auto it = table.live.find(name); it != table.live.end()) {
        if (auto live = it->second.lock()) {
            out = std::move(live);
            return true;
        }
    }
    return ctx.Fail("no object template named '" + name + "'");
}
