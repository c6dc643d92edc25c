#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/nrbf/document.h"
#include "host/nrbf/result.h"

namespace host::nrbf {

class ClassView;
class ArrayView;

// Typed reads of one object's values. Each read checks what it finds and fails with the record's
// offset and the value's place: "member 'x' of class 'Y' is not an Int32". References are followed
// one step per read, so no sequence of reads can loop unless the caller's own walk does.
class View {
public:
    const Document& Doc() const { return *document_; }
    ObjectIndex Index() const { return index_; }
    // An error at this object's record.
    Error Fail(std::string message) const;

protected:
    View(const Document& document, ObjectIndex index) : document_(&document), index_(index) {}

    Error FailAt(std::size_t position, const std::string& problem) const;
    static std::string WithArticle(PrimitiveType type);  // "an Int32"

    template <class T>
    Result<T> PrimitiveAt(std::size_t position, const Primitive* value) const {
        if (value != nullptr) {
            if (const T* typed = std::get_if<T>(value)) {
                return *typed;
            }
        }
        return FailAt(position, "is not " + WithArticle(TypeOf(Primitive(std::in_place_type<T>))));
    }
    Result<std::optional<std::string_view>> StringAt(std::size_t position, const Value& value) const;
    Result<std::optional<ClassView>> ClassAt(std::size_t position, const Value& value) const;
    Result<std::optional<ArrayView>> ArrayAt(std::size_t position, const Value& value) const;
    Result<std::int64_t> EnumAt(std::size_t position, const Value& value) const;

    const Document* document_;
    ObjectIndex index_;
};

// A class object read by member name.
class ClassView : public View {
public:
    static Result<ClassView> Of(const Document& document, ObjectIndex index);
    // The root object, which must be a class.
    static Result<ClassView> Root(const Document& document);

    const ClassLayout& Layout() const;
    const std::string& Name() const { return Layout().name; }
    bool Has(std::string_view member) const { return Layout().IndexOf(member).has_value(); }
    // This view, or an error when the class has another name.
    Result<ClassView> Expect(std::string_view className) const;

    Result<const Value*> Member(std::string_view member) const;
    template <class T>
    Result<T> Get(std::string_view member) const {
        Result<std::size_t> position = Position(member);
        if (!position) {
            return position.error();
        }
        return PrimitiveAt<T>(*position, std::get_if<Primitive>(&Values()[*position]));
    }
    Result<bool> GetBool(std::string_view member) const { return Get<bool>(member); }
    Result<std::int32_t> GetInt32(std::string_view member) const { return Get<std::int32_t>(member); }
    Result<float> GetSingle(std::string_view member) const { return Get<float>(member); }
    // Null gives nullopt; anything but a string is an error.
    Result<std::optional<std::string_view>> GetString(std::string_view member) const;
    Result<std::optional<ClassView>> GetClass(std::string_view member) const;
    Result<std::optional<ArrayView>> GetArray(std::string_view member) const;
    // An enumeration value: a class whose one member `value__` holds an integer.
    Result<std::int64_t> GetEnum(std::string_view member) const;

private:
    using View::View;
    Result<std::size_t> Position(std::string_view member) const;
    const std::vector<Value>& Values() const;
};

// An array (primitive, object or string elements) read by position.
class ArrayView : public View {
public:
    static Result<ArrayView> Of(const Document& document, ObjectIndex index);
    // No elements; errors name `owner`, the object that has no array to give.
    static ArrayView None(const Document& document, ObjectIndex owner);

    std::size_t Size() const;
    // Null for an element of a primitive array.
    Result<const Value*> At(std::size_t index) const;
    template <class T>
    Result<T> Get(std::size_t index) const {
        if (Result<std::size_t> checked = Check(index); !checked) {
            return checked.error();
        }
        return PrimitiveAt<T>(index, PrimitiveAtIndex(index));
    }
    Result<std::optional<std::string_view>> GetString(std::size_t index) const;
    Result<std::optional<ClassView>> GetClass(std::size_t index) const;
    Result<std::optional<ArrayView>> GetArray(std::size_t index) const;
    Result<std::int64_t> GetEnum(std::size_t index) const;

private:
    ArrayView(const Document& document, ObjectIndex index, bool none) : View(document, index), none_(none) {}
    Result<std::size_t> Check(std::size_t index) const;
    const Primitive* PrimitiveAtIndex(std::size_t index) const;
    bool none_ = false;
};

}  // namespace host::nrbf
