#include "sample_documents.h"

#include <stdexcept>

#include "host/nrbf/builder.h"
#include "host/nrbf/collections.h"

namespace annelid::testing {

using namespace host::nrbf;

namespace {

// Turns a failed Build into an exception, so the sample functions can return a plain Document.
// GoogleTest evaluates the parameter list while it registers tests, outside a test body, where an
// ASSERT could not report the failure. The document is moved out of the result, not copied.
Document Built(const Builder& builder, ObjectRef root) {
    Result<Document> document = builder.Build(root);
    if (!document) {
        throw std::runtime_error(document.error().ToString());
    }
    return std::move(document).value();
}

}  // namespace

Document SaveLikeDocument() {
    Builder b;
    LibraryRef lib = b.Library("Annelid");
    ClrType slotType = ClrType::UserClass(b, "LevelSlotInfo", lib);
    std::vector<std::pair<Item, Item>> slots;
    // Keys are 0, 10, 20, 30 and 40. The two flags take three combinations: slots 0 and 1 are
    // complete and unlocked, slot 2 is unlocked but not complete, and slots 3 and 4 are neither.
    for (std::int32_t id = 0; id < 5; ++id) {
        ObjectRef info =
            b.Class("LevelSlotInfo", lib).Bool("complete", id < 2).Bool("unlocked", id < 3).Ref();
        slots.emplace_back(Primitive(id * 10), info);
    }
    ObjectRef level = AddDictionary(b, ClrType::Int32(), slotType, std::move(slots));
    MemberType keyCode = MemberType::Class("KeyCode", lib);
    // Two members hold the same enumeration value, 32, through separate Enum calls, so equal
    // values appear in the stream beside a different one, 114.
    ObjectRef keys = b.Class("KeyboardInputKeys", lib)
                         .Add("undo", keyCode, b.Enum("KeyCode", lib, 32))
                         .Add("select", keyCode, b.Enum("KeyCode", lib, 32))
                         .Add("restart", keyCode, b.Enum("KeyCode", lib, 114))
                         .Ref();
    ObjectRef audio = b.Class("AudioData", lib).Single("masterVolume", 1.0f).Ref();
    ObjectRef stats = AddDictionary(b, ClrType::String(), ClrType::Int32(),
                                    {{b.String("moves"), Primitive(120)}, {b.String("undos"), Primitive(7)}});
    ObjectRef statistics = b.Class("Statistics", lib)
                               .Add("stats", DictionaryMemberType(ClrType::String(), ClrType::Int32()), stats)
                               .Ref();
    // The root comes last because it needs the refs of everything it holds. currentLevel is the
    // lowest Int32, written as a subtraction because 2147483648 does not fit in a 32-bit int
    // before the minus is applied. The last member declares a class type but holds null, which
    // keeps the declared type apart from the value.
    ObjectRef root = b.Class("SaveData", lib)
                         .Single("saveVersion", 0.0f)
                         .Bool("initialized", true)
                         .Add("level", DictionaryMemberType(ClrType::Int32(), slotType), level)
                         .Int32("currentLevel", -2147483647 - 1)
                         .Add("keybindings", MemberType::Class("KeyboardInputKeys", lib), keys)
                         .Add("audioData", MemberType::Class("AudioData", lib), audio)
                         .Bool("firstAnimation", false)
                         .Bool("decoration", true)
                         .Add("statistics", MemberType::Class("Statistics", lib), statistics)
                         .Add("spare", MemberType::Class("Statistics", lib), Null{})
                         .Ref();
    return Built(b, root);
}

Document AchievementsDocument() {
    Builder b;
    LibraryRef lib = b.Library("Annelid");
    ClrType achievement = ClrType::UserEnum(b, "Achievement", lib);
    std::vector<Item> unlocked;
    // The same achievement type is given to AddHashSet and to HashSetMemberType below, so the set
    // and the member that declares it agree. A change to one needs the same change to the other.
    for (std::int32_t value : {0, 5, 9}) {
        unlocked.emplace_back(b.Enum("Achievement", lib, value));
    }
    ObjectRef set = AddHashSet(b, achievement, std::move(unlocked));
    ObjectRef root =
        b.Class("AchievementLocalData", lib).Add("unlocked", HashSetMemberType(b, achievement), set).Ref();
    return Built(b, root);
}

Document EveryFormDocument() {
    Builder b;
    LibraryRef lib = b.Library("Annelid");
    // Values are chosen so that a wrong width or sign shows. The three chars take one, two and
    // three bytes in UTF-8. 4000000000 is above the Int32 maximum and 18000000000000000000 is
    // above the Int64 maximum, so reading either as signed would change it, and the byte 200 would
    // turn negative as an SByte.
    ObjectRef primitives =
        b.Class("Primitives", lib)
            .Bool("boolean", true)
            .AddPrimitive("byte", std::uint8_t{200})
            .AddPrimitive("charAscii", u'A')
            .AddPrimitive("charTwoBytes", u'\u00e9')
            .AddPrimitive("charThreeBytes", u'\u20ac')
            .AddPrimitive("decimal", Decimal{"-1000.5"})
            .AddPrimitive("double", 2.5)
            .AddPrimitive("int16", std::int16_t{-12})
            .Int32("int32", -100000)
            .AddPrimitive("int64", std::int64_t{-1} << 40)
            .AddPrimitive("sbyte", std::int8_t{-5})
            .Single("single", 0.25f)
            .AddPrimitive("timeSpan", TimeSpan{36000000000})
            .AddPrimitive("dateTime", DateTime{(std::uint64_t{1} << 62) | 630822816000000000ULL})
            .AddPrimitive("uint16", std::uint16_t{65535})
            .AddPrimitive("uint32", std::uint32_t{4000000000U})
            .AddPrimitive("uint64", std::uint64_t{18000000000000000000ULL})
            .Ref();
    // One ref is used in sharedA, sharedB and the strings array, so a single string is reached
    // from three places and its identity has to survive the round trip.
    ObjectRef shared = b.String("shared");
    ObjectRef leaf = b.Class("Leaf", lib).Int32("n", 1).Ref();
    // The array ends up with 306 elements: these five, 300 more nulls, then the leaf. The null at
    // index 0 stands alone, while those at indexes 3 to 304 form one run of 302. That is above
    // 255, so its length needs the long form with a four-byte count. The null-run test searches
    // for this exact length.
    std::vector<Item> objects = {Null{}, Primitive(std::int64_t{5}), b.String("in an object array"), Null{},
                                 Null{}};
    objects.insert(objects.end(), 300, Null{});
    objects.emplace_back(leaf);
    // Six values fill the 2 by 3 lengths passed with this list below; the element count has to
    // match the product of the lengths.
    std::vector<Item> grid;
    for (std::int32_t i = 0; i < 6; ++i) {
        grid.emplace_back(Primitive(i));
    }
    std::vector<Item> points;
    // Three objects of one class with the same members, (0, 0), (1, -1) and (2, -2), let the later
    // ones reuse the first one's layout instead of repeating it.
    for (std::int32_t i = 0; i < 3; ++i) {
        points.emplace_back(b.Struct("Point", lib).Int32("x", i).Int32("y", -i).Ref());
    }
    // Kept in a variable because the loop further down adds more members; Ref() is taken once they
    // are all in place.
    ClassBuilder root = b.Class("Everything", lib);
    root.Add("primitives", MemberType::Class("Primitives", lib), primitives)
        .String("name", "Annelid \xe2\x9c\x93")
        .String("missing", std::nullopt)
        .Add("sharedA", MemberType::String(), shared)
        .Add("sharedB", MemberType::String(), shared)
        .Add("boxed", MemberType::Object(), Primitive(std::int16_t{7}))
        .Add("boxedString", MemberType::Object(), b.String("as an object"))
        .Add("objects", MemberType::ObjectArray(), b.ObjectArray(std::move(objects)))
        .Add("strings", MemberType::StringArray(),
             b.StringArray({b.String("a"), Null{}, shared, Null{}, Null{}}))
        .Add("grid", MemberType::SystemClass("System.Int32[,]"),
             b.BinaryArray(MemberType::PrimitiveOf(PrimitiveType::Int32), std::move(grid),
                           BinaryArrayType::Rectangular, {2, 3}))
        .Add("jagged", MemberType::SystemClass("System.Int32[][]"),
             b.BinaryArray(MemberType::PrimitiveArrayOf(PrimitiveType::Int32),
                           {b.PrimitiveArray(PrimitiveType::Int32, {Primitive(1)}), Null{},
                            b.PrimitiveArray(PrimitiveType::Int32, {})},
                           BinaryArrayType::Jagged))
        .Add("points", MemberType::Class("Point[]", lib),
             b.BinaryArray(MemberType::Class("Point", lib), std::move(points)))
        .Add("colour", MemberType::Class("Colour", lib), b.Enum("Colour", lib, 2))
        .Add("day", MemberType::SystemClass("System.DayOfWeek"), b.Enum("System.DayOfWeek", std::nullopt, 3))
        .Add("nothing", MemberType::SystemClass("System.Object"), b.SystemClass("System.Object").Ref())
        .Add("emptyObjects", MemberType::ObjectArray(), b.ObjectArray({}))
        .Add("leafAgain", MemberType::Class("Leaf", lib), b.Class("Leaf", lib).Int32("n", 2).Ref());
    // The casts matter: the C++ type of each value has to agree with the PrimitiveType beside it,
    // and a bare integer literal is an int, which suits the Int32 row alone. Several rows sit at
    // the edge of their range, such as 255, -32768, -128 and the char U+FFFF.
    const std::vector<std::pair<PrimitiveType, std::vector<Primitive>>> arrays = {
        {PrimitiveType::Boolean, {true, false}},
        {PrimitiveType::Byte, {std::uint8_t{0}, std::uint8_t{255}}},
        {PrimitiveType::Char, {u'x', u'\u00e9', u'\uffff'}},
        {PrimitiveType::Decimal, {Decimal{"0"}, Decimal{"79228162514264337593543950335"}}},
        {PrimitiveType::Double, {-0.5, 1e300}},
        {PrimitiveType::Int16, {std::int16_t{-32768}}},
        {PrimitiveType::Int32, {1, 2, 3}},
        {PrimitiveType::Int64, {std::int64_t{9}}},
        {PrimitiveType::SByte, {std::int8_t{-128}}},
        {PrimitiveType::Single, {1.5f}},
        {PrimitiveType::TimeSpan, {TimeSpan{-1}}},
        {PrimitiveType::DateTime, {DateTime{3155378975999999999ULL}}},
        {PrimitiveType::UInt16, {std::uint16_t{1}}},
        {PrimitiveType::UInt32, {std::uint32_t{2}}},
        {PrimitiveType::UInt64, {std::uint64_t{3}}},
    };
    for (const auto& [type, values] : arrays) {
        // The type's name is appended so that each array gets a member name of its own.
        root.Add("array" + std::string(Name(type)), MemberType::PrimitiveArrayOf(type),
                 b.PrimitiveArray(type, values));
    }
    return Built(b, root.Ref());
}

Document InlineArraysDocument() {
    // Ids and positions are two different things here. The number in each Object is its id in the
    // stream, which Reference uses, while AddObject returns an ObjectIndex, which Inline uses. Id
    // 2 belongs to the library, so the objects take 1 and 3 to 7, and the final 2 in the layout
    // points back to that library.
    Document d;
    d.AddLibrary(Library{2, "Annelid"});
    ClassLayout holder{"Holder",
                       {{"objects", TypeInfo::ObjectArray()},
                        {"numbers", TypeInfo::PrimitiveArrayOf(PrimitiveType::Int32)},
                        {"names", TypeInfo::StringArray()},
                        {"any", TypeInfo::Object()}},
                       2};
    LayoutIndex layout = d.AddLayout(holder);
    // The root is added first, with no values yet, because the objects inside it follow it in
    // stream order and their indexes are not known until they are added. The flag is true for this
    // object alone; the others are all placed inline in another object.
    ObjectIndex root = *d.AddObject(Object{1, ClassObject{layout, {}}}, true);
    ObjectIndex objects = *d.AddObject(Object{3, ObjectArray{ArrayRecord::SingleObject,
                                                             BinaryArrayType::Single,
                                                             {2},
                                                             TypeInfo::Object(),
                                                             {Primitive(true), Null{}}}},
                                       false);
    ObjectIndex numbers =
        *d.AddObject(Object{4, PrimitiveArray{PrimitiveType::Int32, {Primitive(7)}}}, false);
    // In stream order: the string array, then the string written inline as its first element.
    ObjectIndex names = *d.AddObject(
        Object{5,
               ObjectArray{ArrayRecord::SingleString, BinaryArrayType::Single, {2}, TypeInfo::String(), {}}},
        false);
    ObjectIndex text = *d.AddObject(Object{6, StringObject{"inline"}}, false);
    // The elements are filled in now that the string has an index. The first slot carries the
    // string itself and the second refers back to it by id, so both elements are the one string
    // and the count matches the length of 2 given above.
    std::get<ObjectArray>(d.MutableAt(names).body).elements = {Inline{text}, Reference{6}};
    // This array's one element refers to string 6, which was already written inside the earlier
    // names array, so a reference crosses from one inline array to another.
    ObjectIndex any = *d.AddObject(
        Object{7,
               ObjectArray{
                   ArrayRecord::Binary, BinaryArrayType::Single, {1}, TypeInfo::Object(), {Reference{6}}}},
        false);
    // Values follow the order of the members in the layout: objects, numbers, names, any.
    std::get<ClassObject>(d.MutableAt(root).body).values = {Inline{objects}, Inline{numbers}, Inline{names},
                                                            Inline{any}};
    return d;
}

Document AudioDocument() {
    Builder b;
    return Built(b, b.Class("AudioData", b.Library("Annelid")).Single("masterVolume", 1.0f).Ref());
}

std::vector<SampleDocument> SampleDocuments() {
    // This builder has a string as its root, with no class or library around it, so code that
    // expects the root to be a class meets a different case.
    Builder text;
    ObjectRef root = text.String("a string as the whole stream");
    std::vector<SampleDocument> samples;
    samples.push_back({"audio", AudioDocument()});
    samples.push_back({"save", SaveLikeDocument()});
    samples.push_back({"achievements", AchievementsDocument()});
    samples.push_back({"every-form", EveryFormDocument()});
    samples.push_back({"inline-arrays", InlineArraysDocument()});
    samples.push_back({"string-root", Built(text, root)});
    return samples;
}

}  // namespace annelid::testing
