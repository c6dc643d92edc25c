#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/nrbf/record.h"

namespace host::nrbf {

// A whole stream: header ids, libraries, class layouts and every object with its id. Lookups take one
// step at a time, so no query on a Document can loop however the references are wired.
class Document {
public:
    // Where an object came from: the record's offset in the stream (0 when built in memory) and kind.
    struct Origin {
        std::size_t offset = 0;
        RecordType record = RecordType::ClassWithMembersAndTypes;
    };

    std::int32_t RootId() const { return rootId_; }
    void SetRootId(std::int32_t id) { rootId_ = id; }
    std::int32_t HeaderId() const { return headerId_; }
    void SetHeaderId(std::int32_t id) { headerId_ = id; }

    const std::vector<Library>& Libraries() const { return libraries_; }
    const Library* FindLibrary(std::int32_t id) const;
    // False when the id is already taken.
    bool AddLibrary(Library library);

    const std::vector<ClassLayout>& Layouts() const { return layouts_; }
    LayoutIndex AddLayout(ClassLayout layout);
    const ClassLayout& LayoutOf(const ClassObject& object) const { return layouts_.at(object.layout); }

    const std::vector<Object>& Objects() const { return objects_; }
    const Object& At(ObjectIndex index) const { return objects_.at(index); }
    Object& MutableAt(ObjectIndex index) { return objects_.at(index); }
    const Origin& OriginOf(ObjectIndex index) const { return origins_.at(index); }
    // Objects that are records of their own, in stream order; every other object sits inline in a value.
    const std::vector<ObjectIndex>& TopLevel() const { return topLevel_; }

    // Nullopt when the id is 0 or already used. Without an origin, the record kind follows the body.
    std::optional<ObjectIndex> AddObject(Object object, bool topLevel, std::optional<Origin> origin = {});

    std::optional<ObjectIndex> Find(std::int32_t id) const;
    // The object a value stands for: Inline and Reference name one, Null and Primitive none.
    std::optional<ObjectIndex> ResolveIndex(const Value& value) const;
    const Object* Resolve(const Value& value) const;
    // The object named by RootId(), or null when there is none.
    const Object* Root() const;

    // Compares content; origins are where things were found, not what they are.
    friend bool operator==(const Document& a, const Document& b);

private:
    std::int32_t rootId_ = 1;
    std::int32_t headerId_ = -1;
    std::vector<Library> libraries_;
    std::unordered_map<std::int32_t, std::size_t> libraryById_;
    std::vector<ClassLayout> layouts_;
    std::vector<Object> objects_;
    std::vector<Origin> origins_;
    std::vector<ObjectIndex> topLevel_;
    std::unordered_map<std::int32_t, ObjectIndex> byId_;
};

}  // namespace host::nrbf
