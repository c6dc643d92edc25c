#pragma once

#include <string>
#include <vector>

#include "host/nrbf/document.h"

// Documents that between them use every record form the writer emits; shared by the round-trip test
// and the fuzzer's seed corpus. Building one throws if the builder refuses it.
namespace annelid::testing {

struct SampleDocument {
    std::string name;
    host::nrbf::Document document;
};

// One class, one library, one Single member.
host::nrbf::Document AudioDocument();
// A save file's shape: classes, enums, two maps (one holding references), a null object.
host::nrbf::Document SaveLikeDocument();
// An achievements file's shape: a set of enumeration values.
host::nrbf::Document AchievementsDocument();
// Every primitive type, every array form, null runs, boxed values, shared strings, layouts reused.
host::nrbf::Document EveryFormDocument();
// Arrays written inline rather than referenced, which other writers produce.
host::nrbf::Document InlineArraysDocument();

std::vector<SampleDocument> SampleDocuments();

}  // namespace annelid::testing
