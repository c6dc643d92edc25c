/*
 * Reads an object's values by member name or element index, checking type at each step. A getter
 * first turns its key into a position through Position or Check, then passes the value there to
 * the shared PrimitiveAt, StringAt, ClassAt, ArrayAt or EnumAt, which return the typed result or
 * an error from FailAt. Views own nothing: they hold a pointer to the document and an object
 * index, so the document must outlive them and the string views they return. Of checks the
 * object's kind once, and later reads rely on that.
 */
#include "host/nrbf/view.h"

#include <limits>

#include "host/nrbf/typing.h"

namespace host::nrbf {
namespace {

// The underlying integer of an enumeration value, if `primitive` is one.
std::optional<std::int64_t> EnumInteger(const Primitive& primitive) {
    return std::visit(
        [](const auto& v) -> std::optional<std::int64_t> {
            using T = std::decay_t<decltype(v)>;
            // Handled apart because a value above 2^63-1 would turn negative in the cast; such a
            // value counts as no enumeration integer.
            if constexpr (std::is_same_v<T, std::uint64_t>) {
                if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    return std::nullopt;
                }
                return static_cast<std::int64_t>(v);
            } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                 !std::is_same_v<T, char16_t>) {
                // The other integer types all fit in 64 signed bits. bool and char16_t are
                // integral to C++ too, hence their exclusion by name.
                return static_cast<std::int64_t>(v);
            } else {
                return std::nullopt;
            }
        },
        primitive);
}

}  // namespace

// The offset and record are those of the object being viewed, so a bad member is reported at its
// holder and not at the object it refers to.
Error View::Fail(std::string message) const {
    const Document::Origin& origin = document_->OriginOf(index_);
    return Error{origin.offset, std::string(Name(origin.record)), std::move(message)};
}

Error View::FailAt(std::size_t position, const std::string& problem) const {
    return Fail(detail::DescribePosition(*document_, document_->At(index_), position) + " " + problem);
}

std::string View::WithArticle(PrimitiveType type) {
    std::string name(Name(type));
    bool vowel = name.front() == 'I' || name.front() == 'U';
    return (vowel ? "an " : "a ") + name;
}

Result<std::optional<std::string_view>> View::StringAt(std::size_t position, const Value& value) const {
    if (std::holds_alternative<Null>(value)) {
        // Success holding an empty optional: null is an answer here, and callers must test both
        // layers.
        return std::optional<std::string_view>{};
    }
    const Object* object = document_->Resolve(value);
    // A value without an object and an object of another kind both leave this pointer null, and so
    // share one error.
    const auto* text = object ? std::get_if<StringObject>(&object->body) : nullptr;
    if (text == nullptr) {
        return FailAt(position, "is not a string");
    }
    return std::optional<std::string_view>{text->value};
}

Result<std::optional<ClassView>> View::ClassAt(std::size_t position, const Value& value) const {
    if (std::holds_alternative<Null>(value)) {
        return std::optional<ClassView>{};
    }
    std::optional<ObjectIndex> index = document_->ResolveIndex(value);
    if (!index || !std::holds_alternative<ClassObject>(document_->At(*index).body)) {
        std::string found = index ? detail::Describe(*document_, document_->At(*index)) : "a primitive value";
        return FailAt(position, "is not a class (it is " + found + ")");
    }
    // The kind was tested just above, so Of meets a class here and its Result is dereferenced
    // without a check.
    return std::optional<ClassView>{*ClassView::Of(*document_, *index)};
}

Result<std::optional<ArrayView>> View::ArrayAt(std::size_t position, const Value& value) const {
    if (std::holds_alternative<Null>(value)) {
        return std::optional<ArrayView>{};
    }
    std::optional<ObjectIndex> index = document_->ResolveIndex(value);
    // The blank Error only steers a value without an object into the branch below. Its text is
    // never shown, and neither is Of's own error, since FailAt names the member or element
    // instead.
    Result<ArrayView> array = index ? ArrayView::Of(*document_, *index) : Result<ArrayView>(Error{});
    if (!array) {
        std::string found = index ? detail::Describe(*document_, document_->At(*index)) : "a primitive value";
        return FailAt(position, "is not an array (it is " + found + ")");
    }
    return std::optional<ArrayView>{*array};
}

// Unlike the other reads, this one treats null as a failure, because a plain integer has no way to
// express it. An object whose only member `value__` holds the Int32 3 gives 3.
Result<std::int64_t> View::EnumAt(std::size_t position, const Value& value) const {
    Result<std::optional<ClassView>> cls = ClassAt(position, value);
    if (!cls) {
        return cls.error();
    }
    if (!cls->has_value()) {
        return FailAt(position, "is null, not an enumeration value");
    }
    // The first dereference opens the Result, the second the optional; both were tested above.
    const ClassView& view = **cls;
    const ClassLayout& layout = view.Layout();
    const auto& values = std::get<ClassObject>(document_->At(view.Index()).body).values;
    // The count is tested before members[0] is touched, and values[0] relies on there being one
    // value per layout member.
    if (layout.members.size() == 1 && layout.members[0].name == "value__") {
        if (const auto* primitive = std::get_if<Primitive>(&values[0])) {
            if (std::optional<std::int64_t> integer = EnumInteger(*primitive)) {
                return *integer;
            }
        }
    }
    // Reached for a different layout, for a `value__` that is not a bare primitive, and for a
    // primitive that EnumInteger turns down.
    return FailAt(position,
                  "is not an enumeration value (class '" + layout.name + "' is not one integer 'value__')");
}

Result<ClassView> ClassView::Of(const Document& document, ObjectIndex index) {
    // This must precede Fail, which looks up the object's origin by index. With no object to point
    // at, the error carries offset 0 and no record.
    if (index >= document.Objects().size()) {
        return Error{0, "", "object index " + std::to_string(index) + " is not in the document"};
    }
    // Built before the kind is known so that Fail can supply the offset; it is returned only once
    // the check passes.
    ClassView view(document, index);
    if (!std::holds_alternative<ClassObject>(document.At(index).body)) {
        return view.Fail("object " + std::to_string(document.At(index).id) + " is " +
                         detail::Describe(document, document.At(index)) + ", not a class");
    }
    return view;
}

Result<ClassView> ClassView::Root(const Document& document) {
    std::optional<ObjectIndex> root = document.Find(document.RootId());
    if (!root) {
        // Offset 1 is where the header keeps the root id, right after its record type byte.
        return Error{1, "SerializedStreamHeader", "the stream has no root object"};
    }
    return Of(document, *root);
}

const ClassLayout& ClassView::Layout() const {
    // This get would throw for any other kind of object; Of has ruled that out.
    return document_->LayoutOf(std::get<ClassObject>(document_->At(index_).body));
}

const std::vector<Value>& ClassView::Values() const {
    return std::get<ClassObject>(document_->At(index_).body).values;
}

Result<ClassView> ClassView::Expect(std::string_view className) const {
    if (Name() != className) {
        return Fail("the class is '" + Name() + "', not '" + std::string(className) + "'");
    }
    return *this;
}

Result<std::size_t> ClassView::Position(std::string_view member) const {
    std::optional<std::size_t> position = Layout().IndexOf(member);
    // Layout and values share one order, so the layout's index serves for both. The second test
    // covers an object holding fewer values than its layout has members.
    if (!position || *position >= Values().size()) {
        return Fail("class '" + Name() + "' has no member '" + std::string(member) + "'");
    }
    return *position;
}

Result<const Value*> ClassView::Member(std::string_view member) const {
    Result<std::size_t> position = Position(member);
    if (!position) {
        return position.error();
    }
    // Points into the document's own storage, so it stays valid only while those values stay in
    // place.
    return &Values()[*position];
}

// A missing member is an error while a member holding null gives nullopt, so the two remain
// distinguishable. GetClass and GetArray behave alike.
Result<std::optional<std::string_view>> ClassView::GetString(std::string_view member) const {
    Result<std::size_t> position = Position(member);
    if (!position) {
        return position.error();
    }
    return StringAt(*position, Values()[*position]);
}

Result<std::optional<ClassView>> ClassView::GetClass(std::string_view member) const {
    Result<std::size_t> position = Position(member);
    if (!position) {
        return position.error();
    }
    return ClassAt(*position, Values()[*position]);
}

Result<std::optional<ArrayView>> ClassView::GetArray(std::string_view member) const {
    Result<std::size_t> position = Position(member);
    if (!position) {
        return position.error();
    }
    return ArrayAt(*position, Values()[*position]);
}

Result<std::int64_t> ClassView::GetEnum(std::string_view member) const {
    Result<std::size_t> position = Position(member);
    if (!position) {
        return position.error();
    }
    return EnumAt(*position, Values()[*position]);
}

Result<ArrayView> ArrayView::Of(const Document& document, ObjectIndex index) {
    if (index >= document.Objects().size()) {
        return Error{0, "", "object index " + std::to_string(index) + " is not in the document"};
    }
    const Object& object = document.At(index);
    ArrayView view(document, index, false);
    // What remains is PrimitiveArray or ObjectArray, the two bodies that Size and PrimitiveAtIndex
    // expect.
    if (std::holds_alternative<ClassObject>(object.body) ||
        std::holds_alternative<StringObject>(object.body)) {
        return view.Fail("object " + std::to_string(object.id) + " is " + detail::Describe(document, object) +
                         ", not an array");
    }
    return view;
}

// The owner may be of any kind, since its index serves only to place errors. At(0) then reports
// element 0 as past the end of the 0 elements, at the owner's record.
ArrayView ArrayView::None(const Document& document, ObjectIndex owner) {
    return ArrayView(document, owner, true);
}

std::size_t ArrayView::Size() const {
    // Must come before the body is read: the owner need not be an array, and the get below would
    // throw.
    if (none_) {
        return 0;
    }
    const Object& object = document_->At(index_);
    if (const auto* primitives = std::get_if<PrimitiveArray>(&object.body)) {
        return primitives->values.size();
    }
    // Counts elements across all ranks: lengths of 2 and 3 give 6, read by one flat index.
    return std::get<ObjectArray>(object.body).elements.size();
}

Result<std::size_t> ArrayView::Check(std::size_t index) const {
    if (index >= Size()) {
        return Fail("element " + std::to_string(index) + " is past the end of the " + std::to_string(Size()) +
                    " elements");
    }
    return index;
}

// The index must have passed Check, as nothing is tested here. An element that is not a bare
// primitive gives null, which PrimitiveAt reports as a type error.
const Primitive* ArrayView::PrimitiveAtIndex(std::size_t index) const {
    const Object& object = document_->At(index_);
    if (const auto* primitives = std::get_if<PrimitiveArray>(&object.body)) {
        return &primitives->values[index];
    }
    return std::get_if<Primitive>(&std::get<ObjectArray>(object.body).elements[index]);
}

Result<const Value*> ArrayView::At(std::size_t index) const {
    if (Result<std::size_t> checked = Check(index); !checked) {
        return checked.error();
    }
    const auto* array = std::get_if<ObjectArray>(&document_->At(index_).body);
    // Null here is still success: a primitive array stores no Value to point at, so callers must
    // test the pointer after the Result.
    return array ? &array->elements[index] : nullptr;
}

Result<std::optional<std::string_view>> ArrayView::GetString(std::size_t index) const {
    Result<const Value*> value = At(index);
    if (!value) {
        return value.error();
    }
    // The single dereference tests the pointer from At, the double one reads the Value. The null
    // case is a primitive array, which can hold no strings.
    return *value ? StringAt(index, **value) : FailAt(index, "is not a string");
}

Result<std::optional<ClassView>> ArrayView::GetClass(std::size_t index) const {
    Result<const Value*> value = At(index);
    if (!value) {
        return value.error();
    }
    return *value ? ClassAt(index, **value) : FailAt(index, "is not a class (it is a primitive value)");
}

Result<std::optional<ArrayView>> ArrayView::GetArray(std::size_t index) const {
    Result<const Value*> value = At(index);
    if (!value) {
        return value.error();
    }
    return *value ? ArrayAt(index, **value) : FailAt(index, "is not an array (it is a primitive value)");
}

Result<std::int64_t> ArrayView::GetEnum(std::size_t index) const {
    Result<const Value*> value = At(index);
    if (!value) {
        return value.error();
    }
    // Bare integers do not count as enumeration values, so an element of an Int32 array fails here
    // even though Get would read it.
    return *value ? EnumAt(index, **value) : FailAt(index, "is not an enumeration value");
}

}  // namespace host::nrbf
