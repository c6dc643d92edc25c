#pragma once

#include <memory>

#include "host/core/field_codec.h"

namespace annelid {

// The state of one level slot. The slot and the save record hold the same
// object, so a change made through either is in the next save.
struct LevelSlotInfo {
    bool complete = false;  // the slot's level has been completed
    bool unlocked = false;  // the slot may be chosen

    static void Describe(host::RecordFields<LevelSlotInfo>& f) {
        f.Field("complete", &LevelSlotInfo::complete);
        f.Field("unlocked", &LevelSlotInfo::unlocked);
    }

    bool operator==(const LevelSlotInfo&) const = default;
};

}  // namespace annelid

// A slot's info is authored as a record; a copied slot gets an info object of its own.
template <>
struct host::FieldCodec<std::shared_ptr<annelid::LevelSlotInfo>> {
    static FieldValue Encode(const std::shared_ptr<annelid::LevelSlotInfo>& info) {
        return info ? FieldCodec<annelid::LevelSlotInfo>::Encode(*info) : FieldValue();
    }
    static bool Decode(const FieldValue& v, std::shared_ptr<annelid::LevelSlotInfo>& out,
                       DecodeContext& ctx) {
        annelid::LevelSlotInfo value;
        if (!v.IsNull() && !FieldCodec<annelid::LevelSlotInfo>::Decode(v, value, ctx))
            return false;
        out = std::make_shared<annelid::LevelSlotInfo>(value);
        return true;
    }
};
