#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/nrbf/document.h"
#include "host/nrbf/result.h"

namespace host::nrbf {

struct LibraryRef {
    std::uint32_t index = 0;
};

struct ObjectRef {
    std::uint32_t index = 0;
};

// A value given to the builder: null, a primitive, or another builder object.
using Item = std::variant<Null, Primitive, ObjectRef>;

// A member's declared type; Class types name their library through the builder.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;
    std::string className;
    std::optional<LibraryRef> library;

    static MemberType PrimitiveOf(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType PrimitiveArrayOf(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static MemberType Class(std::string name, LibraryRef library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), library};
    }
};

class Builder;

// Appends members, in order, to one class object of a Builder.
class ClassBuilder {
public:
    ClassBuilder& Add(std::string member, MemberType type, Item value);
    ClassBuilder& AddPrimitive(std::string member, Primitive value);
    ClassBuilder& Bool(std::string member, bool value) { return AddPrimitive(std::move(member), value); }
    ClassBuilder& Int32(std::string member, std::int32_t value) {
        return AddPrimitive(std::move(member), value);
    }
    ClassBuilder& Single(std::string member, float value) { return AddPrimitive(std::move(member), value); }
    // A String member holding a string of its own, or null.
    ClassBuilder& String(std::string member, std::optional<std::string> value);

    ObjectRef Ref() const { return object_; }

private:
    friend class Builder;
    ClassBuilder(Builder& builder, ObjectRef object) : builder_(&builder), object_(object) {}

    Builder* builder_;
    ObjectRef object_;
};

// Builds a Document laid out as .NET's BinaryFormatter lays out a graph: the root is object 1; ids
// (libraries included) come from one counter in the order the writer meets things; referenced objects
// follow breadth-first; value types sit inline with negative ids; strings are inline at first use
// and referenced after; a class with the same name and members as an earlier one reuses its layout.
class Builder {
public:
    Builder();
    ~Builder();
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;

    // The same name gives the same library.
    LibraryRef Library(std::string name);
    const std::string& LibraryName(LibraryRef library) const;

    // A reference type: a record of its own, referenced from every value that holds it.
    ClassBuilder Class(std::string name, LibraryRef library);
    ClassBuilder SystemClass(std::string name);
    // A value type: written inline where it is used, so it may be used only once.
    ClassBuilder Struct(std::string name, LibraryRef library);
    ClassBuilder SystemStruct(std::string name);
    // An enumeration value: an inline class of the enum type with the one member `value__`.
    ObjectRef Enum(std::string typeName, std::optional<LibraryRef> library, Primitive value);

    // A string that may be shared: inline at its first use, referenced after.
    ObjectRef String(std::string value);
    ObjectRef PrimitiveArray(PrimitiveType elementType, std::vector<Primitive> values);
    ObjectRef ObjectArray(std::vector<Item> elements);
    ObjectRef StringArray(std::vector<Item> elements);
    // Lengths default to one rank holding every element.
    ObjectRef BinaryArray(MemberType elementType, std::vector<Item> elements,
                          BinaryArrayType arrayType = BinaryArrayType::Single,
                          std::vector<std::int32_t> lengths = {});

    // Lays out every object reachable from `root`; objects not reachable are left out.
    Result<Document> Build(ObjectRef root) const;

private:
    friend class ClassBuilder;
    struct Node;
    struct Layouter;
    ObjectRef AddNode(Node node);

    std::vector<std::string> libraries_;
    std::vector<Node> nodes_;
};

}  // namespace host::nrbf
