#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/nrbf/result.h"
#include "persistence/save_data.h"

namespace annelid {

// The save file: one binary object stream whose root is a `SaveData` class
// record, its maps in the form of .NET's Dictionary`2, its key codes as
// enumeration values and absent sub-records as nulls.
host::nrbf::Result<std::vector<std::uint8_t>> WriteSaveStream(const SaveData& data);

// The stored part of a record (the callbacks are left empty), or why the bytes
// are not one, naming the byte offset and record at fault. Members missing
// from the stream keep their defaults, so older files still load; members of
// the wrong kind are refused.
host::nrbf::Result<SaveData> ReadSaveStream(std::span<const std::uint8_t> bytes);

}  // namespace annelid
