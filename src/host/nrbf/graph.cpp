/*
 * Checks how the objects of a finished document hold one another. CheckGraph first looks for
 * objects held by more than one value, unless sharing is allowed, then for cycles, and returns the
 * first error found. Both passes see an object's outgoing values through ValuesOf; the sharing
 * pass also needs the list of reference sites to say where the extra hold was made.
 */
#include "host/nrbf/graph.h"

#include <string>
#include <utility>
#include <vector>

#include "host/nrbf/typing.h"

namespace host::nrbf::detail {
namespace {

std::optional<Error> FindSharing(const Document& document, std::span<const ReferenceSite> references) {
    // One count per object, indexed like Objects(). Inline holds are counted before any reference,
    // so a reference to an object that sits inline elsewhere is reported even when it comes first
    // in the stream.
    std::vector<std::uint32_t> holds(document.Objects().size(), 0);
    for (const Object& object : document.Objects()) {
        for (const Value& value : ValuesOf(object)) {
            if (const auto* inlined = std::get_if<Inline>(&value); inlined && inlined->index < holds.size()) {
                ++holds[inlined->index];
            }
        }
    }
    for (const ReferenceSite& site : references) {
        std::optional<ObjectIndex> target = document.Find(site.id);
        // Strings may be shared freely, and an id that names no object is skipped here.
        if (!target || std::holds_alternative<StringObject>(document.At(*target).body)) {
            continue;
        }
        if (++holds[*target] > 1) {
            return Error{
                site.offset, "MemberReference",
                "object " + std::to_string(site.id) + " (" + Describe(document, document.At(*target)) +
                    ") is already held by another value; " +
                    DescribePosition(document, document.At(site.holder), site.position) + " would share it"};
        }
    }
    return std::nullopt;
}

// A depth-first walk with its own stack, so deep nesting can't exhaust the call stack. Each path
// entry pairs an object with the position of its next value to follow. Marks keep every object
// from being entered twice.
std::optional<Error> FindCycle(const Document& document) {
    enum class Mark : std::uint8_t { Unvisited, OnPath, Done };
    const std::vector<Object>& objects = document.Objects();
    std::vector<Mark> marks(objects.size(), Mark::Unvisited);
    std::vector<std::pair<ObjectIndex, std::size_t>> path;
    // Starting from every object also finds cycles that the root doesn't reach.
    for (ObjectIndex start = 0; start < objects.size(); ++start) {
        if (marks[start] != Mark::Unvisited) {
            continue;
        }
        marks[start] = Mark::OnPath;
        path.emplace_back(start, 0);
        while (!path.empty()) {
            auto& [holder, position] = path.back();
            std::span<const Value> values = ValuesOf(objects[holder]);
            if (position == values.size()) {
                marks[holder] = Mark::Done;
                path.pop_back();
                continue;
            }
            // Advance before descending: the emplace_back below may reallocate path and leave
            // holder and position dangling.
            std::size_t at = position++;
            std::optional<ObjectIndex> child = document.ResolveIndex(values[at]);
            if (!child) {
                continue;
            }
            // Only a child still on the path closes a cycle. For 1 -> 2 -> 1, object 1 is OnPath
            // when 2 is scanned, so the error names 2's value. A Done child is merely shared, and
            // everything below it has already been walked.
            if (marks[*child] == Mark::OnPath) {
                const Document::Origin& origin = document.OriginOf(holder);
                return Error{origin.offset, std::string(Name(origin.record)),
                             DescribePosition(document, objects[holder], at) + " leads back to object " +
                                 std::to_string(objects[*child].id) + ", which holds it (a cycle)"};
            }
            if (marks[*child] == Mark::Unvisited) {
                marks[*child] = Mark::OnPath;
                ObjectIndex next = *child;
                path.emplace_back(next, 0);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// The span views the object's own storage. Strings and primitive arrays give an empty span, which
// makes them leaves in both passes.
std::span<const Value> ValuesOf(const Object& object) {
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
        return cls->values;
    }
    if (const auto* array = std::get_if<ObjectArray>(&object.body)) {
        return array->elements;
    }
    return {};
}

std::optional<Error> CheckGraph(const Document& document, std::span<const ReferenceSite> references,
                                bool allowShared) {
    if (!allowShared) {
        if (std::optional<Error> error = FindSharing(document, references)) {
            return error;
        }
    }
    // Needed even when sharing is refused: an object whose only holder is itself has a count of 1
    // and passes FindSharing, yet it is a cycle.
    return FindCycle(document);
}

}  // namespace host::nrbf::detail
