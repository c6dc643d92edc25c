/*
 * Stores objects, layouts and libraries in append-only vectors and finds objects and libraries by
 * id through maps of vector indexes. AddObject and AddLibrary check the id before they store
 * anything, so a refused call changes nothing. Values resolve either directly by index (Inline) or
 * through the id map (Reference), and Root is the same id lookup applied to the root id. Pointers
 * handed out point into the vectors, so a later addition can invalidate them, while indexes stay
 * good.
 */
#include "host/nrbf/document.h"

namespace host::nrbf {
namespace {

// A class object counts as a system class only if its layout is already stored, so the layout has
// to be added first. An index out of range falls back to ClassWithMembersAndTypes.
RecordType DefaultRecord(const Object& object, const std::vector<ClassLayout>& layouts) {
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
        bool system = cls->layout < layouts.size() && layouts[cls->layout].IsSystem();
        return system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes;
    }
    if (std::holds_alternative<StringObject>(object.body)) {
        return RecordType::BinaryObjectString;
    }
    if (std::holds_alternative<PrimitiveArray>(object.body)) {
        return RecordType::ArraySinglePrimitive;
    }
    switch (std::get<ObjectArray>(object.body).record) {
        case ArrayRecord::SingleObject:
            return RecordType::ArraySingleObject;
        case ArrayRecord::SingleString:
            return RecordType::ArraySingleString;
        case ArrayRecord::Binary:
            break;
    }
    return RecordType::BinaryArray;
}

}  // namespace

const Library* Document::FindLibrary(std::int32_t id) const {
    auto found = libraryById_.find(id);
    return found == libraryById_.end() ? nullptr : &libraries_[found->second];
}

bool Document::AddLibrary(Library library) {
    // The current size is the index the library is about to get, so the map entry must be made
    // before the push_back.
    if (!libraryById_.emplace(library.id, libraries_.size()).second) {
        return false;
    }
    libraries_.push_back(std::move(library));
    return true;
}

LayoutIndex Document::AddLayout(ClassLayout layout) {
    // Equal layouts are not merged; each call gives a new index.
    layouts_.push_back(std::move(layout));
    return static_cast<LayoutIndex>(layouts_.size() - 1);
}

std::optional<ObjectIndex> Document::AddObject(Object object, bool topLevel, std::optional<Origin> origin) {
    if (object.id == 0 || byId_.contains(object.id)) {
        return std::nullopt;
    }
    auto index = static_cast<ObjectIndex>(objects_.size());
    byId_.emplace(object.id, index);
    // origins_ and objects_ grow together so that one index serves both. DefaultRecord must run
    // before the object is moved from on the next statement.
    origins_.push_back(origin ? *origin : Origin{0, DefaultRecord(object, layouts_)});
    objects_.push_back(std::move(object));
    if (topLevel) {
        topLevel_.push_back(index);
    }
    return index;
}

std::optional<ObjectIndex> Document::Find(std::int32_t id) const {
    auto found = byId_.find(id);
    if (found == byId_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<ObjectIndex> Document::ResolveIndex(const Value& value) const {
    if (const auto* inlined = std::get_if<Inline>(&value)) {
        // An Inline index is checked against the stored objects, so one that points past the end
        // resolves to nothing.
        if (inlined->index < objects_.size()) {
            return inlined->index;
        }
        return std::nullopt;
    }
    if (const auto* reference = std::get_if<Reference>(&value)) {
        // A reference may name an object that comes later; it resolves to nullopt until that
        // object is added.
        return Find(reference->id);
    }
    return std::nullopt;
}

const Object* Document::Resolve(const Value& value) const {
    std::optional<ObjectIndex> index = ResolveIndex(value);
    return index ? &objects_[*index] : nullptr;
}

const Object* Document::Root() const {
    std::optional<ObjectIndex> index = Find(rootId_);
    return index ? &objects_[*index] : nullptr;
}

bool operator==(const Document& a, const Document& b) {
    // The vectors compare in order, so the same objects added in another sequence are unequal. The
    // id maps are left out because the add methods derive them from the ids in these vectors.
    return a.rootId_ == b.rootId_ && a.headerId_ == b.headerId_ && a.libraries_ == b.libraries_ &&
           a.layouts_ == b.layouts_ && a.objects_ == b.objects_ && a.topLevel_ == b.topLevel_;
}

}  // namespace host::nrbf
