#pragma once

#include <string>
#include <vector>

#include "host/nrbf/document.h"

// Documents that between them use every record form the writer emits; shared by the round-trip test
// and the fuzzer's seed corpus. Building one throws if the builder refuses it.
namespace host::nrbf::testing {

struct SampleDocument {
    std::string name;
    Document document;
};

// One class, one library, one Single member.
Document AudioDocument();
// A save file's shape: classes, enums, two maps (one holding references), a null object.
Document SaveLikeDocument();
// An achievements file's shape: a set of enumeration values.
Document AchievementsDocument();
// Every primitive type, every array form, null runs, boxed values, shared strings, layouts reused.
Document EveryFormDocument();
// Arrays written inline rather than referenced, which other writers produce.
Document InlineArraysDocument();

std::vector<SampleDocument> SampleDocuments();

}  // namespace host::nrbf::testing
