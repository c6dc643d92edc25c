#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/view.h"
#include "host/nrbf/writer.h"

namespace {

using namespace host::nrbf;

// Tighter than the defaults so one input cannot spend the fuzzer's memory; the limits have tests.
Limits FuzzLimits() {
    Limits limits;
    limits.maxStreamBytes = 1 << 20;
    limits.maxArrayLength = 1 << 16;
    limits.maxValues = 1 << 16;
    limits.maxObjects = 1 << 14;
    return limits;
}

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Reads every value through the views from the root down. The reader has refused cycles and shared
// objects, so this walk ends; a hang here is a finding.
void Walk(const Document& document) {
    Result<ClassView> root = ClassView::Root(document);
    if (!root) {
        return;
    }
    std::vector<ClassView> classes = {*root};
    std::vector<ArrayView> arrays;
    while (!classes.empty() || !arrays.empty()) {
        if (!classes.empty()) {
            ClassView cls = classes.back();
            classes.pop_back();
            (void)DictionaryPairs(cls);
            (void)HashSetElements(cls);
            for (const MemberInfo& member : cls.Layout().members) {
                (void)cls.GetInt32(member.name);
                (void)cls.GetString(member.name);
                (void)cls.GetEnum(member.name);
                if (Result<std::optional<ClassView>> child = cls.GetClass(member.name);
                    child && child->has_value()) {
                    classes.push_back(**child);
                }
                if (Result<std::optional<ArrayView>> child = cls.GetArray(member.name);
                    child && child->has_value()) {
                    arrays.push_back(**child);
                }
            }
            continue;
        }
        ArrayView array = arrays.back();
        arrays.pop_back();
        for (std::size_t i = 0; i < array.Size(); ++i) {
            (void)array.Get<bool>(i);
            (void)array.GetString(i);
            if (Result<std::optional<ClassView>> child = array.GetClass(i); child && child->has_value()) {
                classes.push_back(**child);
            }
            if (Result<std::optional<ArrayView>> child = array.GetArray(i); child && child->has_value()) {
                arrays.push_back(**child);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Limits limits = FuzzLimits();
    Result<Document> document = Read(std::span<const std::uint8_t>(data, size), limits);
    if (!document) {
        Require(!document.error().ToString().empty());
        return 0;
    }
    Walk(*document);
    // Whatever the reader accepts, the writer writes, and that stream is a fixed point.
    Result<std::vector<std::uint8_t>> written = Write(*document);
    Require(written.ok());
    Result<Document> reread = Read(*written, limits);
    Require(reread.ok());
    Result<std::vector<std::uint8_t>> rewritten = Write(*reread);
    Require(rewritten.ok() && *rewritten == *written);
    return 0;
}
