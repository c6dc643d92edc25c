/*
 * Collects a graph of objects as a flat list of nodes and lays it out as a Document. The adding
 * methods append nodes and return handles that are indexes into that list, so objects can refer to
 * each other in any order, even in cycles. Build runs a fresh Layouter over the list: Run works
 * through a queue of referenced objects, Emit writes one object, and Convert turns each held item
 * into a value, numbering objects as they are first met. Errors found on the way are thrown as
 * BuildFailure and come out of Build as a Result.
 */
#include "host/nrbf/builder.h"

#include <deque>
#include <exception>
#include <unordered_map>

namespace host::nrbf {

// One struct serves all kinds, and kind decides which fields count: the member lists belong to
// classes, primitives to primitive arrays, and record, arrayType, lengths and elementType to
// object arrays.
struct Builder::Node {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray };
    Kind kind = Kind::Class;
    bool valueType = false;
    std::string name;  // class name or string value
    std::optional<LibraryRef> library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    std::vector<Item> items;  // member values or array elements
    nrbf::PrimitiveArray primitives;
    ArrayRecord record = ArrayRecord::SingleObject;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    MemberType elementType;
};

namespace {

Error BuildError(std::string message) {
    return Error{0, "Builder", std::move(message)};
}

// Thrown to leave the mutual recursion of Emit and Convert in one step. It does not derive from
// std::exception, so Build catches it in a clause of its own.
struct BuildFailure {
    Error error;
};

}  // namespace

// The three lists run in parallel, and Emit pairs names with types by index, so they must grow
// together. The node is looked up by index on each call because adding nodes may move the vector's
// storage.
ClassBuilder& ClassBuilder::Add(std::string member, MemberType type, Item value) {
    Builder::Node& node = builder_->nodes_[object_.index];
    node.memberNames.push_back(std::move(member));
    node.memberTypes.push_back(std::move(type));
    node.items.push_back(std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::AddPrimitive(std::string member, Primitive value) {
    // The type is read before the value is moved from, as the order in which call arguments are
    // evaluated is not fixed.
    PrimitiveType type = TypeOf(value);
    return Add(std::move(member), MemberType::PrimitiveOf(type), std::move(value));
}

// Each call makes a new string node, so two members given equal text do not share an object. To
// share one, pass the handle from Builder::String to Add.
ClassBuilder& ClassBuilder::String(std::string member, std::optional<std::string> value) {
    Item item = Null{};
    if (value) {
        item = builder_->String(std::move(*value));
    }
    return Add(std::move(member), MemberType::String(), std::move(item));
}

Builder::Builder() = default;
Builder::~Builder() = default;
Builder::Builder(Builder&&) noexcept = default;
Builder& Builder::operator=(Builder&&) noexcept = default;

// The handle is a position in libraries_, not the id in the document. LibraryId assigns that
// later, and only to libraries the layout meets.
LibraryRef Builder::Library(std::string name) {
    for (std::uint32_t i = 0; i < libraries_.size(); ++i) {
        if (libraries_[i] == name) {
            return LibraryRef{i};
        }
    }
    libraries_.push_back(std::move(name));
    return LibraryRef{static_cast<std::uint32_t>(libraries_.size() - 1)};
}

const std::string& Builder::LibraryName(LibraryRef library) const {
    // An index out of range throws std::out_of_range here.
    return libraries_.at(library.index);
}

// Nodes are never removed or reordered, which keeps earlier handles valid.
ObjectRef Builder::AddNode(Node node) {
    nodes_.push_back(std::move(node));
    return ObjectRef{static_cast<std::uint32_t>(nodes_.size() - 1)};
}

ClassBuilder Builder::Class(std::string name, LibraryRef library) {
    Node node;
    node.name = std::move(name);
    node.library = library;
    return ClassBuilder(*this, AddNode(std::move(node)));
}

ClassBuilder Builder::SystemClass(std::string name) {
    Node node;
    node.name = std::move(name);
    return ClassBuilder(*this, AddNode(std::move(node)));
}

ClassBuilder Builder::Struct(std::string name, LibraryRef library) {
    ClassBuilder cls = Class(std::move(name), library);
    // The flag is what makes Convert write the object inline with a negative id.
    nodes_[cls.Ref().index].valueType = true;
    return cls;
}

ClassBuilder Builder::SystemStruct(std::string name) {
    ClassBuilder cls = SystemClass(std::move(name));
    nodes_[cls.Ref().index].valueType = true;
    return cls;
}

ObjectRef Builder::Enum(std::string typeName, std::optional<LibraryRef> library, Primitive value) {
    ClassBuilder cls = library ? Struct(std::move(typeName), *library) : SystemStruct(std::move(typeName));
    cls.AddPrimitive("value__", std::move(value));
    return cls.Ref();
}

ObjectRef Builder::String(std::string value) {
    Node node;
    node.kind = Node::Kind::String;
    node.name = std::move(value);
    return AddNode(std::move(node));
}

ObjectRef Builder::PrimitiveArray(PrimitiveType elementType, std::vector<Primitive> values) {
    Node node;
    node.kind = Node::Kind::PrimitiveArray;
    node.primitives = nrbf::PrimitiveArray{elementType, std::move(values)};
    return AddNode(std::move(node));
}

ObjectRef Builder::ObjectArray(std::vector<Item> elements) {
    ObjectRef array = BinaryArray(MemberType::Object(), std::move(elements));
    // BinaryArray has already set the elements, the single length and the element type, so just
    // the record kind changes.
    nodes_[array.index].record = ArrayRecord::SingleObject;
    return array;
}

ObjectRef Builder::StringArray(std::vector<Item> elements) {
    ObjectRef array = BinaryArray(MemberType::String(), std::move(elements));
    nodes_[array.index].record = ArrayRecord::SingleString;
    return array;
}

ObjectRef Builder::BinaryArray(MemberType elementType, std::vector<Item> elements, BinaryArrayType arrayType,
                               std::vector<std::int32_t> lengths) {
    Node node;
    node.kind = Node::Kind::ObjectArray;
    node.record = ArrayRecord::Binary;
    node.arrayType = arrayType;
    // Five elements without given lengths become {5}. The count has to be taken before the
    // elements are moved into the node.
    if (lengths.empty()) {
        lengths.push_back(static_cast<std::int32_t>(elements.size()));
    }
    node.lengths = std::move(lengths);
    node.items = std::move(elements);
    node.elementType = std::move(elementType);
    return AddNode(std::move(node));
}

// Walks the builder graph in the order the writer will emit it, numbering objects and libraries as
// BinaryFormatter does, and fills the Document in that same order.
struct Builder::Layouter {
    // The state of one layout run. Objects and libraries draw from the same counter. An entry in
    // ids is 0 until its object is met, then positive for a normal object or negative for a value
    // type. Layouts are kept in a multimap because classes of the same name may differ in their
    // members.
    const Builder& builder;
    Document document;
    std::int32_t counter = 1;
    std::vector<std::int32_t> ids;  // 0: not met yet
    std::vector<std::optional<std::int32_t>> libraryIds;
    std::deque<std::uint32_t> queue;
    std::unordered_multimap<std::string, LayoutIndex> layoutsByName;

    explicit Layouter(const Builder& owner)
        : builder(owner), ids(owner.nodes_.size(), 0), libraryIds(owner.libraries_.size()) {}

    // The root gets id 1 before anything else is numbered. Other objects get their id when first
    // referenced but are emitted when they leave the queue, which gives the breadth-first order.
    Document Run(ObjectRef root) {
        Check(root);
        ids[root.index] = counter++;
        document.SetRootId(ids[root.index]);
        queue.push_back(root.index);
        while (!queue.empty()) {
            std::uint32_t next = queue.front();
            queue.pop_front();
            Emit(next, true);
        }
        return std::move(document);
    }

    void Check(ObjectRef object) const {
        if (object.index >= builder.nodes_.size()) {
            throw BuildFailure{
                BuildError("object handle " + std::to_string(object.index) + " is not from this builder")};
        }
    }

    // The number is drawn at the first use, so a library that no reachable object needs never
    // enters the document.
    std::int32_t LibraryId(LibraryRef library) {
        if (library.index >= libraryIds.size()) {
            throw BuildFailure{
                BuildError("library handle " + std::to_string(library.index) + " is not from this builder")};
        }
        std::optional<std::int32_t>& id = libraryIds[library.index];
        if (!id) {
            id = counter++;
            document.AddLibrary(nrbf::Library{*id, builder.libraries_[library.index]});
        }
        return *id;
    }

    // Only the Class type carries a library id; the others keep 0. Resolving may draw a number
    // from the counter, so the order of calls affects the ids.
    TypeInfo Resolve(const MemberType& type) {
        TypeInfo info{type.binaryType, type.primitiveType, type.className, 0};
        if (type.binaryType == BinaryType::Class) {
            if (!type.library) {
                throw BuildFailure{BuildError("class type '" + type.className + "' names no library")};
            }
            info.libraryId = LibraryId(*type.library);
        }
        return info;
    }

    // Sharing a name is not enough for reuse: the whole layout has to be equal, otherwise a second
    // one is added under the same name.
    LayoutIndex Intern(ClassLayout layout) {
        auto [first, last] = layoutsByName.equal_range(layout.name);
        for (auto it = first; it != last; ++it) {
            if (document.Layouts()[it->second] == layout) {
                return it->second;
            }
        }
        // The name is copied first because the layout is moved away before the map entry is made.
        std::string name = layout.name;
        LayoutIndex index = document.AddLayout(std::move(layout));
        layoutsByName.emplace(std::move(name), index);
        return index;
    }

    ObjectIndex Add(Object object, bool topLevel) {
        std::optional<ObjectIndex> index = document.AddObject(std::move(object), topLevel);
        return *index;  // ids come from the counter, so they are unique
    }

    // The caller must have set the object's id already. Emit adds the object and then fills in its
    // values.
    ObjectIndex Emit(std::uint32_t nodeIndex, bool topLevel) {
        const Node& node = builder.nodes_[nodeIndex];
        std::int32_t id = ids[nodeIndex];
        switch (node.kind) {
            case Node::Kind::String:
                return Add(Object{id, StringObject{node.name}}, topLevel);
            case Node::Kind::PrimitiveArray:
                return Add(Object{id, node.primitives}, topLevel);
            case Node::Kind::Class: {
                ClassLayout layout;
                layout.name = node.name;
                // The class library is numbered before the libraries of the member types, and both
                // before the objects the members hold. A root class with a library and one object
                // member gives root 1, library 2, member 3.
                if (node.library) {
                    layout.libraryId = LibraryId(*node.library);
                }
                for (std::size_t i = 0; i < node.memberNames.size(); ++i) {
                    layout.members.push_back(MemberInfo{node.memberNames[i], Resolve(node.memberTypes[i])});
                }
                // The object is added with no values yet, so that it comes before the inline
                // objects its members bring in.
                ObjectIndex index = Add(Object{id, ClassObject{Intern(std::move(layout)), {}}}, topLevel);
                for (const Item& item : node.items) {
                    Value value = Convert(item);
                    // Convert may add objects to the document, so the body is fetched again by
                    // index for each value and no reference is kept across that call.
                    std::get<ClassObject>(document.MutableAt(index).body).values.push_back(std::move(value));
                }
                return index;
            }
            case Node::Kind::ObjectArray: {
                nrbf::ObjectArray array{
                    node.record, node.arrayType, node.lengths, Resolve(node.elementType), {}};
                ObjectIndex index = Add(Object{id, std::move(array)}, topLevel);
                for (const Item& item : node.items) {
                    Value value = Convert(item);
                    std::get<nrbf::ObjectArray>(document.MutableAt(index).body)
                        .elements.push_back(std::move(value));
                }
                return index;
            }
        }
        // Each Kind returns from its own case above, so no node built here reaches this line.
        return 0;
    }

    // Primitives and nulls are copied as they are. An object becomes either an inline value,
    // emitted on the spot through Emit, or a reference to its id.
    Value Convert(const Item& item) {
        if (const auto* primitive = std::get_if<Primitive>(&item)) {
            return *primitive;
        }
        if (std::holds_alternative<Null>(item)) {
            return Null{};
        }
        ObjectRef object = std::get<ObjectRef>(item);
        Check(object);
        const Node& node = builder.nodes_[object.index];
        // A reference to the slot can be held through the recursion because ids gets its full size
        // in the constructor and never grows.
        std::int32_t& id = ids[object.index];
        if (node.kind == Node::Kind::String) {
            // A string first met as number 5 is written inline with id 5, and later uses become
            // references to 5.
            if (id != 0) {
                return Reference{id};
            }
            id = counter++;
            return Inline{Emit(object.index, false)};
        }
        if (node.valueType) {
            if (id != 0) {
                throw BuildFailure{BuildError("value-type object '" + node.name +
                                              "' is used twice; each use needs an object of its own")};
            }
            // The number is still used up: with the counter at 4 the id is -4 and the next object
            // gets 5. Setting it before Emit means that a value type containing itself is reported
            // as used twice instead of recursing without end.
            id = -(counter++);
            return Inline{Emit(object.index, false)};
        }
        // The id is set when the object is queued, so further references, including those that
        // close a cycle, find it and do not queue the object again.
        if (id == 0) {
            id = counter++;
            queue.push_back(object.index);
        }
        return Reference{id};
    }
};

// The builder is left unchanged, so it can be built again, and each run numbers from 1.
Result<Document> Builder::Build(ObjectRef root) const {
    try {
        Layouter layouter(*this);
        return layouter.Run(root);
    } catch (const BuildFailure& failure) {
        return failure.error;
    } catch (const std::exception& error) {
        return BuildError(std::string("the document could not be built: ") + error.what());
    }
}

}  // namespace host::nrbf
