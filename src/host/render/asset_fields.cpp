/*
 * Converts shared assets to field values and back, by name or by a numeric handle to a live
 * object. Encoding registers the asset in a process-wide table and writes both its name and its
 * handle; decoding tries the handle first and falls back to looking the name up in the context's
 * asset library. The table holds weak pointers, so having been encoded does not keep an asset
 * alive.
 */
#include "host/render/asset_fields.h"

#include <algorithm>
#include <unordered_map>

namespace host::detail {
namespace {

struct LiveAsset {
    std::string kind;
    std::weak_ptr<void> asset;
};

// Handles of the live assets that have been encoded. Entries of freed assets
// are swept out as the table grows, so a long run does not accumulate them.
class LiveAssets {
public:
    // Gives the same asset the same handle each time. An address can be used again after its
    // object is freed, so the remembered handle counts only if its weak pointer still locks to
    // this very asset; otherwise a new one is issued. Handles count up and are not reused, so an
    // old one cannot come to mean a newer asset.
    int64_t HandleFor(const std::shared_ptr<void>& asset, std::string_view kind) {
        if (auto it = byAddress_.find(asset.get()); it != byAddress_.end()) {
            auto entry = byHandle_.find(it->second);
            if (entry != byHandle_.end() && entry->second.asset.lock() == asset)
                return it->second;
        }
        if (byHandle_.size() >= sweepAt_)
            Sweep();
        int64_t handle = next_++;
        byHandle_[handle] = {std::string(kind), asset};
        byAddress_[asset.get()] = handle;
        return handle;
    }

    // The kind must match because the pointer's type has been erased to void: callers cast the
    // result straight to Mesh or Material, and a handle of the other kind would make that cast
    // wrong.
    std::shared_ptr<void> Find(int64_t handle, std::string_view kind) const {
        auto it = byHandle_.find(handle);
        if (it == byHandle_.end() || it->second.kind != kind)
            return nullptr;
        return it->second.asset.lock();
    }

private:
    void Sweep() {
        for (auto it = byHandle_.begin(); it != byHandle_.end();) {
            if (it->second.asset.expired())
                it = byHandle_.erase(it);
            else
                ++it;
        }
        // Runs second, as it drops the addresses whose handles the first loop has just erased.
        for (auto it = byAddress_.begin(); it != byAddress_.end();) {
            if (!byHandle_.contains(it->second))
                it = byAddress_.erase(it);
            else
                ++it;
        }
        // Doubling spreads the cost of sweeping: 100 live entries put the next sweep at 200, and
        // 10 leave it at 64.
        sweepAt_ = std::max<size_t>(64, byHandle_.size() * 2);
    }

    std::unordered_map<int64_t, LiveAsset> byHandle_;
    std::unordered_map<const void*, int64_t> byAddress_;
    int64_t next_ = 1;
    size_t sweepAt_ = 64;
};

// One table for both directions, built on first use; a handle written by EncodeAsset can be found
// by DecodeAsset only because they share it.
LiveAssets& Live() {
    static LiveAssets live;
    return live;
}

bool FindNamed(const std::string& name, std::string_view kind, std::shared_ptr<void>& out,
               DecodeContext& ctx) {
    if (!ctx.assets)
        return ctx.Fail("no asset library to find " + std::string(kind) + " '" + name + "' in");
    out = ctx.assets->Find(kind, name);
    if (!out)
        return ctx.Fail("no " + std::string(kind) + " named '" + name + "'");
    return true;
}

}  // namespace

FieldValue EncodeAsset(const std::shared_ptr<void>& asset, std::string_view kind, const std::string& name) {
    if (!asset)
        return FieldValue();
    FieldValue::Record record;
    record["$asset"] = name;
    record["handle"] = Live().HandleFor(asset, kind);
    return record;
}

bool DecodeAsset(const FieldValue& value, std::string_view kind, std::shared_ptr<void>& out,
                 DecodeContext& ctx) {
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    if (value.IsString())
        return FindNamed(value.AsString(), kind, out, ctx);
    if (!value.IsRecord())
        return ctx.Fail("expected the name of a " + std::string(kind) + ", got " + value.KindName());
    const auto& record = value.AsRecord();
    auto name = record.find("$asset");
    auto handle = record.find("handle");
    // Unknown keys are refused before anything is looked up, so a misspelled "handle" is reported
    // and not silently ignored.
    for (const auto& [key, item] : record) {
        if (key != "$asset" && key != "handle")
            return ctx.Fail("unknown key '" + key + "' in a " + std::string(kind) + " reference");
    }
    if (handle != record.end()) {
        if (!handle->second.IsInteger())
            return ctx.Fail("a " + std::string(kind) + " handle must be an integer");
        out = Live().Find(handle->second.AsInteger(), kind);
        if (out)
            return true;
        // The handle's asset is gone or of another kind. With a usable name the lookup goes on
        // below; an unnamed asset has no other way back, so the error tells of the handle.
        if (name == record.end() || !name->second.IsString() || name->second.AsString().empty())
            return ctx.Fail("no live " + std::string(kind) + " with handle " +
                            std::to_string(handle->second.AsInteger()));
    }
    if (name == record.end() || !name->second.IsString())
        return ctx.Fail("a " + std::string(kind) + " reference needs a name in \"$asset\"");
    return FindNamed(name->second.AsString(), kind, out, ctx);
}

}  // namespace host::detail
