/*
 * Converts the unlocked set to and from a .NET binary object stream. Writing builds a document of
 * enum values inside a HashSet inside a root class, then serialises it. Reading walks the same
 * layers from the outside in, and returns the first error it meets instead of a partial set.
 */
#include "achievements/achievements_file.h"

#include <string_view>
#include <utility>

#include "host/nrbf/builder.h"
#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/view.h"
#include "host/nrbf/writer.h"

namespace annelid {

namespace {

namespace nrbf = host::nrbf;

// These names go into the stream, and the reader compares the root class name and the HashSet
// prefix with what it finds. Changing either of those two makes existing files unreadable.
constexpr std::string_view kLibrary = "Annelid";
constexpr std::string_view kRootClass = "AchievementLocalData";
constexpr std::string_view kEnumType = "Achievement";
constexpr std::string_view kHashSetPrefix = "System.Collections.Generic.HashSet`1[";

}  // namespace

nrbf::Result<std::vector<std::uint8_t>> WriteAchievementsStream(const AchievementLocalData& data) {
    nrbf::Builder builder;
    const nrbf::LibraryRef library = builder.Library(std::string(kLibrary));
    const nrbf::ClrType element = nrbf::ClrType::UserEnum(builder, std::string(kEnumType), library);
    std::vector<nrbf::Item> values;
    // Follows the set's own order, so the order of unlocking goes into the file.
    for (Achievement id : data.unlocked)
        values.emplace_back(builder.Enum(std::string(kEnumType), library, static_cast<int32_t>(id)));
    const nrbf::ObjectRef set = nrbf::AddHashSet(builder, element, std::move(values));
    const nrbf::MemberType setType = nrbf::HashSetMemberType(builder, element);
    const nrbf::ObjectRef root =
        builder.Class(std::string(kRootClass), library).Add("unlocked", setType, set).Ref();
    nrbf::Result<nrbf::Document> document = builder.Build(root);
    if (!document)
        return document.error();
    return nrbf::Write(*document);
}

nrbf::Result<AchievementLocalData> ReadAchievementsStream(std::span<const std::uint8_t> bytes) {
    nrbf::Result<nrbf::Document> document = nrbf::Read(bytes);
    if (!document)
        return document.error();
    AchievementLocalData data;
    if (document->Root() == nullptr)
        return data;
    nrbf::Result<nrbf::ClassView> root = nrbf::ClassView::Root(*document);
    if (!root)
        return root.error();
    if (nrbf::Result<nrbf::ClassView> named = root->Expect(kRootClass); !named)
        return named.error();
    if (!root->Has("unlocked"))
        return root->Fail("class 'AchievementLocalData' has no member 'unlocked'");
    nrbf::Result<std::optional<nrbf::ClassView>> set = root->GetClass("unlocked");
    if (!set)
        return set.error();
    // A null member is valid and means an empty set, whereas a missing member is an error above.
    if (!set->has_value())
        return data;
    const nrbf::ClassView& hashSet = **set;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The element type after the bracket is not compared.
    if (hashSet.Name().rfind(kHashSetPrefix, 0) != 0)
        return hashSet.Fail("member 'unlocked' is a '" + hashSet.Name() + "', not a HashSet");
    nrbf::Result<nrbf::ArrayView> elements = nrbf::HashSetElements(hashSet);
    if (!elements)
        return elements.error();
    for (std::size_t i = 0; i < elements->Size(); ++i) {
        nrbf::Result<std::int64_t> value = elements->GetEnum(i);
        if (!value)
            return value.error();
        // Values are read as 64-bit but written as 32-bit. 2147483647 passes, while 2147483648 is
        // refused rather than altered by a narrowing cast.
        if (!std::in_range<int32_t>(*value))
            return elements->Fail("achievement " + std::to_string(*value) + " is outside the 32-bit range");
        data.unlocked.Add(static_cast<Achievement>(*value));
    }
    return data;
}

}  // namespace annelid
