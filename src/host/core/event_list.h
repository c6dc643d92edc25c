#pragma once

#include <string>
#include <vector>

#include "host/core/field_codec.h"

namespace host {

// One authored call: a method of a component on some object, with an optional argument.
struct EventCall {
    GameObject* target = nullptr;
    std::string component;  // registered type name
    std::string method;
    FieldValue argument;

    static void Describe(RecordFields<EventCall>& f);
};

// An authored list of calls (a button's action, a hook of a level), invoked in order.
// Calls whose target is gone or lacks the component or method are skipped.
struct EventList {
    std::vector<EventCall> calls;
    void Invoke() const;
};

template <>
struct FieldCodec<FieldValue> {
    static FieldValue Encode(const FieldValue& v) { return v; }
    static bool Decode(const FieldValue& v, FieldValue& out, DecodeContext&) {
        out = v;
        return true;
    }
};

template <>
struct FieldCodec<EventList> {
    static FieldValue Encode(const EventList& v) {
        return FieldCodec<std::vector<EventCall>>::Encode(v.calls);
    }
    static bool Decode(const FieldValue& v, EventList& out, DecodeContext& ctx) {
        return FieldCodec<std::vector<EventCall>>::Decode(v, out.calls, ctx);
    }
};

}  // namespace host
