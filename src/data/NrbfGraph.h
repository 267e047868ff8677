#pragma once
// A serialised object graph as the binary stream format ([MS-NRBF]) sees it:
// class records with typed members, arrays, strings, and values that are
// primitives, nulls or objects. The reader produces one from bytes, the writer
// turns one into bytes; the profile codec maps it to and from UserData.
//
// Objects are held in one list and values point at them by index. A value that
// points at an object is either a reference (the object is its own record) or
// inline (the object is written in place, as value types are).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NrbfGraph {
public:
    /// BinaryTypeEnum: how a member or an array element is typed.
    enum class BinaryType : std::uint8_t {
        Primitive = 0,
        String = 1,
        Object = 2,
        SystemClass = 3,
        Class = 4,
        ObjectArray = 5,
        StringArray = 6,
        PrimitiveArray = 7,
    };

    /// PrimitiveTypeEnum.
    enum class PrimitiveType : std::uint8_t {
        None = 0,
        Boolean = 1,
        Byte = 2,
        Char = 3,
        Decimal = 5,
        Double = 6,
        Int16 = 7,
        Int32 = 8,
        Int64 = 9,
        SByte = 10,
        Single = 11,
        TimeSpan = 12,
        DateTime = 13,
        UInt16 = 14,
        UInt32 = 15,
        UInt64 = 16,
        Null = 17,
        String = 18,
    };

    /// A member's or an array element's type with its additional information.
    struct MemberType {
        BinaryType binaryType = BinaryType::Object;
        /// For Primitive and PrimitiveArray.
        PrimitiveType primitive = PrimitiveType::None;
        /// For SystemClass and Class.
        std::string className;
        /// For Class.
        std::int32_t libraryId = 0;

        bool operator==(const MemberType&) const = default;
    };

    /// A class's member list, shared by every object of the class.
    struct ClassInfo {
        std::string name;
        /// A class of the system library (record 4, no library id).
        bool isSystem = false;
        std::int32_t libraryId = 0;
        std::vector<std::string> memberNames;
        std::vector<MemberType> memberTypes;

        /// Index of a member, or −1.
        int Find(std::string_view member) const;
    };

    struct Value {
        enum class Kind : std::uint8_t { Null, Primitive, Object };
        Kind kind = Kind::Null;
        PrimitiveType primitive = PrimitiveType::None;
        /// Object: written in place rather than as a reference.
        bool inlined = false;
        /// Object: index into objects(); Decimal: index into strings().
        std::uint32_t index = 0;
        /// Boolean, Byte, Char (code point), the signed and unsigned integers
        /// (UInt64 as its bit pattern), TimeSpan and DateTime ticks.
        std::int64_t integer = 0;
        /// Single and Double.
        double real = 0.0;

        static Value Null() { return {}; }
        static Value Int32(std::int32_t v) {
            return {Kind::Primitive, PrimitiveType::Int32, false, 0, v, 0.0};
        }
        static Value Bool(bool v) {
            return {Kind::Primitive, PrimitiveType::Boolean, false, 0, v ? 1 : 0, 0.0};
        }
        static Value Ref(std::uint32_t object) {
            return {Kind::Object, PrimitiveType::None, false, object, 0, 0.0};
        }
        static Value Inline(std::uint32_t object) {
            return {Kind::Object, PrimitiveType::None, true, object, 0, 0.0};
        }
        bool isNull() const { return kind == Kind::Null; }
        bool isObject() const { return kind == Kind::Object; }
        /// One of the integer types (not Boolean, Char, TimeSpan or DateTime).
        bool isInteger() const;

        bool operator==(const Value&) const = default;
    };

    struct Object {
        enum class Kind : std::uint8_t {
            Class,           ///< records 1, 4, 5: values are the members in order
            PrimitiveArray,  ///< record 15: values are primitives of elementType.primitive
            Array,           ///< records 7, 16, 17: values are the elements
            String,          ///< record 6: text is strings()[textIndex]
        };
        Kind kind = Kind::Class;
        /// The id in the stream (negative for inline value types; 0 before writing).
        std::int32_t id = 0;
        std::shared_ptr<const ClassInfo> cls;
        /// Arrays: 0 Single, 1 Jagged (BinaryArrayTypeEnum).
        std::uint8_t arrayType = 0;
        MemberType elementType;
        std::vector<Value> values;
        std::uint32_t textIndex = 0;
    };

    std::vector<Object> objects;
    std::vector<std::string> strings;
    /// Library id → library name.
    std::map<std::int32_t, std::string> libraries;
    std::uint32_t root = 0;

    /// Appends an object and returns its index.
    std::uint32_t Add(Object object);
    const Object& At(const Value& value) const { return objects.at(value.index); }
    /// The class name of an object, "" for arrays and strings.
    std::string_view ClassName(const Object& object) const;
};
