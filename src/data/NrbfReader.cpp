/*
 * Parses a serialised object stream, front to back in one pass, into a NrbfGraph. Run checks the
 * header, then hands each top-level object record to ObjectRecord, which recurses through ReadSlot
 * for values written in place. References are only noted on the way and filled in after the
 * MessageEnd record, since they may point forward. Counts and lengths are checked against the
 * limits or the bytes left before storage is reserved for them, and the first error throws. A
 * graph passed in is refilled slot by slot, so its contents are complete only once Read has
 * returned.
 */
#include "data/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/ProfileFormatError.h"

namespace {

using BinaryType = NrbfGraph::BinaryType;
using PrimitiveType = NrbfGraph::PrimitiveType;
using Object = NrbfGraph::Object;
using Value = NrbfGraph::Value;
using MemberType = NrbfGraph::MemberType;
using ClassInfo = NrbfGraph::ClassInfo;

// bytes a raw primitive takes at least (0: not allowed in raw form)
size_t MinSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        // UTF-8 in the stream, so one to four bytes.
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:  // a length byte at least
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Zero doubles as the refusal: RawPrimitiveType turns away a type byte that lands here, be
        // it None, Null, String or a number outside the enum.
        default:
            return 0;
    }
}

// object id → index in the graph: a table for the small ids every writer hands out
// (1, 2, 3 … and −1, −2 … for values written in place), a map for any others
class IdTable {
public:
    // Marks a free table entry as well as a failed lookup, so no object may have this index.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // denseIds is the bound below which ids use the tables, not a size to allocate: both tables
    // start empty and grow on Insert.
    explicit IdTable(size_t denseIds) : dense_(denseIds) {}

    /// False when id is already taken.
    bool Insert(std::int32_t id, std::uint32_t index) {
        if (std::vector<std::uint32_t>* table = TableFor(id)) {
            const size_t slot = Slot(id);
            if (slot >= table->size()) {
                // Doubles to keep growth cheap, but reaches at least this slot and stops at
                // dense_: with 4 entries, slot 5 grows the table to 8. The new entries are kNone
                // and so read as free.
                table->resize(std::min(dense_, std::max(slot + 1, table->size() * 2)), kNone);
            }
            std::uint32_t& entry = (*table)[slot];
            if (entry != kNone) {
                return false;
            }
            entry = index;
            return true;
        }
        return sparse_.emplace(id, index).second;
    }

    /// The index, or kNone.
    std::uint32_t Find(std::int32_t id) const {
        if (const std::vector<std::uint32_t>* table = TableFor(id)) {
            const size_t slot = Slot(id);
            return slot < table->size() ? (*table)[slot] : kNone;
        }
        const auto it = sparse_.find(id);
        return it != sparse_.end() ? it->second : kNone;
    }

private:
    // Widened before the sign is turned, because −2147483648 has no positive 32-bit counterpart.
    static size_t Slot(std::int32_t id) {
        return id > 0 ? static_cast<size_t>(id)
                      : static_cast<size_t>(-static_cast<std::int64_t>(id));
    }
    // Reuses the const lookup; casting const away is allowed because this overload runs only on a
    // table that is not const.
    std::vector<std::uint32_t>* TableFor(std::int32_t id) {
        return const_cast<std::vector<std::uint32_t>*>(std::as_const(*this).TableFor(id));
    }
    const std::vector<std::uint32_t>* TableFor(std::int32_t id) const {
        // Id 0 and ids whose magnitude reaches dense_ go to the map, so a stray huge id costs one
        // map entry rather than a huge table.
        if (id == 0 || Slot(id) >= dense_) {
            return nullptr;
        }
        return id > 0 ? &positive_ : &negative_;
    }

    size_t dense_;
    std::vector<std::uint32_t> positive_;
    std::vector<std::uint32_t> negative_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

// What ReadSlot found where a value was due: the value itself, a reference still to be resolved,
// or a run of nulls. For a reference, value stays Null until Run replaces it.
struct Slot {
    Value value;
    bool isReference = false;
    std::int32_t referenceId = 0;
    /// A null run stands for this many elements (1 for anything else).
    size_t count = 1;
};

// The state of one read. Position and counters are not reset, so a Parser serves a single Run; the
// bytes and the graph belong to the caller and must outlive it.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReader::Limits& limits, NrbfGraph& into)
        : bytes_(bytes),
          limits_(limits),
          graph_(into),
          ids_(limits.maxRecords),
          classIds_(limits.maxRecords) {}

    // Works in a fixed order: header, records up to MessageEnd, references, root, and last the
    // trimming of the graph. Bytes after MessageEnd are left unread.
    void Run() {
        if (bytes_.size() > limits_.maxStreamBytes) {
            throw ProfileFormatError("stream of " + std::to_string(bytes_.size()) +
                                     " bytes is larger than the limit of " +
                                     std::to_string(limits_.maxStreamBytes));
        }
        if (bytes_.empty()) {
            throw ProfileFormatError("the stream is empty");
        }
        // The old objects and strings are not cleared here, so that NewObject and NewString can
        // reuse their storage.
        graph_.libraries.clear();
        graph_.root = 0;
        const std::uint8_t first = U8();
        if (first != 0) {
            Fail("not a serialised object stream: it starts with record kind " +
                 std::to_string(first) + " instead of the header");
        }
        const std::int32_t rootId = I32();
        I32();  // header id
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                 " is not 1.0");
        }
        while (true) {
            if (pos_ >= bytes_.size()) {
                Fail("the stream ends without a MessageEnd record");
            }
            const size_t at = pos_;
            const std::uint8_t kind = U8();
            // Library records and MessageEnd count too, so a stream of n objects needs a limit of
            // at least n + 1.
            CountRecord();
            if (kind == 11) {
                break;
            }
            if (kind == 12) {
                Library();
                continue;
            }
            // A null, a reference or a lone primitive has no slot to fill at this level, so only
            // records that make an object pass.
            if (!IsObjectRecord(kind)) {
                FailAt(at, Unsupported(kind, "cannot stand outside an object"));
            }
            ObjectRecord(kind, 0);
        }
        // Waiting for the end of the stream lets forward references and cycles resolve. Object and
        // value are kept as indices because the vectors may have moved since the reference was
        // read.
        for (const Pending& p : pending_) {
            const std::uint32_t target = ids_.Find(p.id);
            if (target == IdTable::kNone) {
                FailAt(p.offset, "reference to object " + std::to_string(p.id) +
                                     ", which the stream never defines");
            }
            graph_.objects[p.object].values[p.value] = Value::Ref(target);
        }
        // The header names the root before any object has been read, so its id can only be looked
        // up now.
        const std::uint32_t root = ids_.Find(rootId);
        if (root == IdTable::kNone) {
            throw ProfileFormatError("the root object " + std::to_string(rootId) +
                                     " is not in the stream");
        }
        graph_.root = root;
        // Drops slots left by a larger graph: if an earlier read made 12 objects and this one 9,
        // the last 3 go.
        graph_.objects.resize(objectCount_);
        graph_.strings.resize(stringCount_);
    }

private:
    // A reference to fill in later: values[value] of objects[object] is to point at the object
    // with this stream id. The offset is where reading of the slot began, kept so that a late
    // error can still name the place.
    struct Pending {
        std::uint32_t object;
        std::uint32_t value;
        std::int32_t id;
        size_t offset;
    };

    // Used where the start of the record tells more than the current position; Fail reports pos_,
    // which already stands behind the bytes just read.
    [[noreturn]] void FailAt(size_t offset, const std::string& what) const {
        throw ProfileFormatError("offset " + std::to_string(offset) + ": " + what);
    }
    [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }

    size_t Remaining() const { return bytes_.size() - pos_; }
    // The one place that moves pos_. Testing n against Remaining() involves no sum that could
    // overflow, and as pos_ never passes the end, Remaining() cannot wrap. A failed Take leaves
    // pos_ where it was.
    const std::uint8_t* Take(size_t n) {
        if (n > Remaining()) {
            Fail("the stream ends inside a record");
        }
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    std::uint8_t U8() { return *Take(1); }
    // Little-endian whatever the host: the bytes 2C 01 give 0x2C | 0x01 << 8 = 300. n must not
    // exceed 8, the width of the result.
    std::uint64_t Raw(int n) {
        const std::uint8_t* p = Take(static_cast<size_t>(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) {
            v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        }
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }
    std::string String() { return std::string(Text()); }
    // a length-prefixed string as it stands in the stream
    std::string_view Text() {
        std::uint32_t length = 0;
        // Seven bits a byte, lowest first, with the top bit set while more follow: AC 02 gives
        // 0x2C + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail("a string length takes more than 5 bytes");
            }
            const std::uint8_t b = U8();
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > 0x7FFFFFFF) {
            Fail("a string length is negative");
        }
        const std::uint8_t* p = Take(length);
        // The view points into the caller's bytes; String and NewString copy it so that the graph
        // does not depend on them.
        return {reinterpret_cast<const char*>(p), length};
    }
    std::int32_t Length(const char* what) {
        const std::int32_t n = I32();
        // Must come before the cast to size_t, which would turn a negative length into a huge one.
        // Zero passes, as an empty array.
        if (n < 0) {
            Fail(std::string(what) + " has the negative length " + std::to_string(n));
        }
        if (static_cast<size_t>(n) > limits_.maxArrayLength) {
            Fail(std::string(what) + " of " + std::to_string(n) +
                 " elements is longer than the limit of " + std::to_string(limits_.maxArrayLength));
        }
        return n;
    }

    void CountRecord() {
        if (++records_ > limits_.maxRecords) {
            Fail("more than " + std::to_string(limits_.maxRecords) + " records");
        }
    }
    // Bounds the whole stream, where Length bounds one array. Callers count before they reserve,
    // so the limit strikes before the memory is taken.
    void CountValues(size_t n) {
        values_ += n;
        if (values_ > limits_.maxValues) {
            Fail("more than " + std::to_string(limits_.maxValues) +
                 " member values and array elements");
        }
    }

    // otherwise finishes the sentence for kinds that have no reason of their own here.
    static std::string Unsupported(std::uint8_t kind, const char* otherwise) {
        if (kind == 2 || kind == 3) {
            return "record kind " + std::to_string(kind) +
                   " (a class without member types) cannot be read";
        }
        if (kind >= 21 && kind <= 22) {
            return "record kind " + std::to_string(kind) + " (a remote call) cannot be read";
        }
        return "record kind " + std::to_string(kind) + " " + otherwise;
    }

    static bool IsObjectRecord(std::uint8_t kind) {
        return kind == 1 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 15 ||
               kind == 16 || kind == 17;
    }

    PrimitiveType RawPrimitiveType() {
        const std::uint8_t t = U8();
        const auto type = static_cast<PrimitiveType>(t);
        if (MinSize(type) == 0) {
            Fail("primitive type " + std::to_string(t) + " is not a valid raw value type");
        }
        return type;
    }

    void Library() {
        const std::int32_t id = I32();
        // A repeated library id replaces the earlier name, unlike an object id, which may be used
        // once.
        graph_.libraries[id] = String();
    }

    // Strings, arrays and class objects share this one id space, so a string cannot take the id of
    // a class object either.
    void Register(std::int32_t id, std::uint32_t index) {
        if (!ids_.Insert(id, index)) {
            Fail("object id " + std::to_string(id) + " is used twice");
        }
    }

    // Reads only what follows the type byte. The byte itself comes from the caller, because a
    // class lists the type bytes of all its members before the first additional information.
    MemberType TypeInfo(std::uint8_t binaryType) {
        MemberType type;
        if (binaryType > 7) {
            Fail("member type " + std::to_string(binaryType) + " does not exist");
        }
        type.binaryType = static_cast<BinaryType>(binaryType);
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = RawPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = String();
                break;
            case BinaryType::Class:
                type.className = String();
                type.libraryId = I32();
                break;
            default:
                break;
        }
        return type;
    }

    Value Primitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = type;
        switch (type) {
            case PrimitiveType::Boolean:
                v.integer = U8() != 0 ? 1 : 0;
                break;
            case PrimitiveType::Byte:
                v.integer = U8();
                break;
            case PrimitiveType::SByte:
                v.integer = static_cast<std::int8_t>(U8());
                break;
            // The narrow cast settles the sign before the value is widened: FF FF becomes −1 here
            // and 65535 as UInt16.
            case PrimitiveType::Int16:
                v.integer = static_cast<std::int16_t>(Raw(2));
                break;
            case PrimitiveType::UInt16:
                v.integer = static_cast<std::uint16_t>(Raw(2));
                break;
            case PrimitiveType::Int32:
                v.integer = static_cast<std::int32_t>(Raw(4));
                break;
            case PrimitiveType::UInt32:
                v.integer = static_cast<std::uint32_t>(Raw(4));
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                v.integer = static_cast<std::int64_t>(Raw(8));
                break;
            case PrimitiveType::Single:
                // Taken as a float first and then widened to double, which loses nothing.
                v.real = std::bit_cast<float>(static_cast<std::uint32_t>(Raw(4)));
                break;
            case PrimitiveType::Double:
                v.real = std::bit_cast<double>(Raw(8));
                break;
            case PrimitiveType::Char:
                v.integer = Utf8Char();
                break;
            case PrimitiveType::Decimal:
                // A decimal is length-prefixed text in the stream. It adds a string but no object,
                // which PrimitiveArray relies on while it holds a reference into objects.
                v.index = NewString();
                break;
            default:
                Fail("primitive type " + std::to_string(static_cast<int>(type)) +
                     " has no raw form");
        }
        return v;
    }

    // The first byte tells how many more follow, and each of those adds six bits: E2 82 AC gives
    // 2, then 130, then 8364 (U+20AC). A continuation byte in first place is refused.
    std::int64_t Utf8Char() {
        const std::uint8_t b0 = U8();
        int extra = 0;
        std::uint32_t cp = 0;
        if (b0 < 0x80) {
            return b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            Fail("a character is not valid UTF-8");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = U8();
            if ((b & 0xC0) != 0x80) {
                Fail("a character is not valid UTF-8");
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    // a value in a slot that is not a primitive member or element
    Slot ReadSlot(int depth, bool inArray) {
        // Goes round again only for library records, which may stand before the value; each is
        // counted, so the record limit bounds the loop.
        while (true) {
            const size_t at = pos_;
            const std::uint8_t kind = U8();
            CountRecord();
            Slot slot;
            switch (kind) {
                case 12:
                    Library();
                    continue;
                case 9:
                    slot.value = Value::Null();  // resolved when the stream has been read
                    slot.isReference = true;
                    slot.referenceId = I32();
                    return slot;
                case 10:
                    return slot;
                case 13:
                case 14: {
                    if (!inArray) {
                        FailAt(at, "a run of nulls stands outside an array");
                    }
                    // Kind 13 holds its count in one byte, kind 14 in four. The count stays signed
                    // so that the next test catches negative runs as well as empty ones.
                    const std::int64_t n = kind == 13 ? U8() : I32();
                    if (n < 1) {
                        FailAt(at, "a run of " + std::to_string(n) + " nulls");
                    }
                    slot.count = static_cast<size_t>(n);
                    return slot;
                }
                case 8:
                    // The slot's declared type does not say which primitive this is, so the record
                    // brings its own type byte.
                    slot.value = Primitive(RawPrimitiveType());
                    return slot;
                default:
                    break;
            }
            if (!IsObjectRecord(kind)) {
                FailAt(at, Unsupported(kind, "cannot stand here"));
            }
            // Tested before the recursion, to bound the call stack. Top-level records have depth
            // 0, so with a limit of 2 an object may sit two levels below one, and a third level is
            // refused.
            if (depth >= limits_.maxDepth) {
                FailAt(at, "objects are nested more than " + std::to_string(limits_.maxDepth) +
                               " deep");
            }
            slot.value = Value::Inline(ObjectRecord(kind, depth + 1));
            return slot;
        }
    }

    // Appends the slot as the object's next value. The size before the push is the index the value
    // will get, which Run needs to fill in a reference. slot.count is not looked at: Array spreads
    // longer runs itself.
    void Place(std::uint32_t object, const Slot& slot, size_t offset) {
        std::vector<Value>& values = graph_.objects[object].values;
        if (slot.isReference) {
            pending_.push_back(
                {object, static_cast<std::uint32_t>(values.size()), slot.referenceId, offset});
        }
        values.push_back(slot.value);
    }

    std::uint32_t ObjectRecord(std::uint8_t kind, int depth) {
        switch (kind) {
            case 1:
            case 4:
            case 5:
                return ClassRecord(kind, depth);
            case 6: {
                const std::int32_t id = I32();
                const std::uint32_t text = NewString();
                const std::uint32_t index = NewObject(Object::Kind::String, id);
                graph_.objects[index].textIndex = text;
                Register(id, index);
                return index;
            }
            case 15:
                return PrimitiveArray();
            // Both callers have tested IsObjectRecord, so only kinds 7, 16 and 17 are left.
            default:
                return Array(kind, depth);
        }
    }

    // Kinds 4 and 5 bring their own member list, while kind 1 borrows that of an earlier record.
    // Either way one value per member follows, in the order of the list, and nested objects are
    // read completely before the next member.
    std::uint32_t ClassRecord(std::uint8_t kind, int depth) {
        const std::int32_t id = I32();
        std::uint32_t classIndex = 0;
        if (kind == 1) {
            const std::int32_t metadataId = I32();
            // Only kinds 4 and 5 enter classIds_, so the id must name one of those records and not
            // another object of kind 1.
            const std::uint32_t defined = classIds_.Find(metadataId);
            if (defined == IdTable::kNone) {
                Fail("record 1 takes its members from object " + std::to_string(metadataId) +
                     ", which is not an earlier class record");
            }
            classIndex = defined;
        } else {
            auto made = std::make_shared<ClassInfo>();
            made->name = String();
            made->isSystem = kind == 4;
            const std::int32_t count = I32();
            // A member takes at least two bytes, one for the name's length and one for its type,
            // so 10 members with 19 bytes left are refused before any name is read.
            if (count < 0 || static_cast<size_t>(count) > limits_.maxMembers ||
                static_cast<size_t>(count) * 2 > Remaining()) {
                Fail("class " + made->name + " claims " + std::to_string(count) + " members");
            }
            for (std::int32_t i = 0; i < count; ++i) {
                made->memberNames.push_back(String());
            }
            std::vector<std::uint8_t> binaryTypes;
            for (std::int32_t i = 0; i < count; ++i) {
                binaryTypes.push_back(U8());
            }
            // A second pass, because the additional information starts only after the last type
            // byte.
            for (std::uint8_t t : binaryTypes) {
                made->memberTypes.push_back(TypeInfo(t));
            }
            if (kind == 5) {
                made->libraryId = I32();
            }
            // a second record with this id fails as an id used twice below
            if (!classIds_.Insert(id, static_cast<std::uint32_t>(classes_.size()))) {
                Fail("object id " + std::to_string(id) + " is used twice");
            }
            classIndex = static_cast<std::uint32_t>(classes_.size());
            // The class is entered before the member values are read, so an object nested in this
            // one can already borrow it, as in a node that holds the next node.
            classes_.push_back(std::move(made));
        }
        // Nested records may grow classes_ and move its pointers, but the ClassInfo they point at
        // stays put, so this reference holds through the loop below.
        const ClassInfo& info = *classes_[classIndex];  // the class lives on with the graph
        CountValues(info.memberNames.size());
        const std::uint32_t index = NewObject(Object::Kind::Class, id);
        // a graph read before holds the same class here: no count to change then
        if (graph_.objects[index].cls != classes_[classIndex]) {
            graph_.objects[index].cls = classes_[classIndex];
        }
        Register(id, index);
        graph_.objects[index].values.reserve(info.memberNames.size());
        for (const MemberType& type : info.memberTypes) {
            // read first: the read may add objects, which moves this one
            if (type.binaryType == BinaryType::Primitive) {
                const Value v = Primitive(type.primitive);
                graph_.objects[index].values.push_back(v);
            } else {
                const size_t at = pos_;
                const Slot slot = ReadSlot(depth, false);
                Place(index, slot, at);
            }
        }
        return index;
    }

    std::uint32_t PrimitiveArray() {
        const std::int32_t id = I32();
        const std::int32_t length = Length("a primitive array");
        const PrimitiveType type = RawPrimitiveType();
        // Exact for types of fixed size and a lower bound for Char and Decimal: 5 Int32 elements
        // need 20 bytes.
        if (static_cast<size_t>(length) * MinSize(type) > Remaining()) {
            Fail("a primitive array of " + std::to_string(length) +
                 " elements is longer than the rest of the stream");
        }
        CountValues(static_cast<size_t>(length));
        const std::uint32_t index = NewObject(Object::Kind::PrimitiveArray, id);
        Object& array = graph_.objects[index];
        array.elementType.binaryType = BinaryType::Primitive;
        array.elementType.primitive = type;
        array.values.reserve(static_cast<size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) {
            array.values.push_back(Primitive(type));  // a primitive adds no object
        }
        Register(id, index);
        return index;
    }

    std::uint32_t Array(std::uint8_t kind, int depth) {
        const std::int32_t id = I32();
        std::uint8_t arrayType = 0;
        std::int32_t length = 0;
        MemberType elementType;
        // Kind 7 spells out its shape and element type. Kinds 16 and 17 carry only a length, their
        // elements being objects and strings.
        if (kind == 7) {
            arrayType = U8();
            const std::int32_t rank = I32();
            if (arrayType > 1 || rank != 1) {
                Fail("array kind " + std::to_string(arrayType) + " of rank " +
                     std::to_string(rank) + ": only single and jagged arrays of rank 1 are read");
            }
            length = Length("an array");
            elementType = TypeInfo(U8());
        } else {
            length = Length("an array");
            elementType.binaryType = kind == 16 ? BinaryType::Object : BinaryType::String;
        }
        const auto n = static_cast<size_t>(length);
        const bool primitive = elementType.binaryType == BinaryType::Primitive;
        if (primitive && n * MinSize(elementType.primitive) > Remaining()) {
            Fail("an array of " + std::to_string(n) +
                 " elements is longer than the rest of the stream");
        }
        CountValues(n);
        const std::uint32_t index = NewObject(Object::Kind::Array, id);
        {
            Object& array = graph_.objects[index];
            array.arrayType = arrayType;
            array.elementType = elementType;
            // A null run lets n rightly exceed the bytes left: five bytes can stand for 1000
            // elements. Reserving the smaller number keeps a short stream from claiming a large
            // block, and the vector grows if the runs do turn up.
            array.values.reserve(primitive ? n : std::min(n, Remaining()));
        }
        Register(id, index);
        // filled counts elements, not records, so a run of nulls advances it by its whole length.
        // An empty array reads nothing.
        for (size_t filled = 0; filled < n;) {
            if (primitive) {
                const Value v = Primitive(elementType.primitive);
                graph_.objects[index].values.push_back(v);
                ++filled;
                continue;
            }
            const size_t at = pos_;
            const Slot slot = ReadSlot(depth, true);
            // filled is below n here, so the subtraction cannot wrap: with 7 of 10 elements
            // filled, a run of 3 fits and a run of 4 is refused.
            if (slot.count > n - filled) {
                FailAt(at, "a run of " + std::to_string(slot.count) +
                               " nulls overruns an array of " + std::to_string(n) + " elements");
            }
            if (slot.count > 1) {
                std::vector<Value>& values = graph_.objects[index].values;
                values.insert(values.end(), slot.count, Value::Null());
            } else {
                Place(index, slot, at);
            }
            filled += slot.count;
        }
        return index;
    }

    // the next object of the graph, made or reused with its storage, in stream order
    std::uint32_t NewObject(Object::Kind kind, std::int32_t id) {
        // Slots below objectCount_ belong to this read, those from it on to an earlier one.
        // Growing the vector may move every object, so callers keep the index and not a reference
        // across further reads.
        if (objectCount_ == graph_.objects.size()) {
            graph_.objects.emplace_back();
        }
        Object& o = graph_.objects[objectCount_];
        o.kind = kind;
        o.id = id;
        if (kind != Object::Kind::Class && o.cls) {
            o.cls.reset();  // a class object sets its own
        }
        // A reused slot still holds its old contents, so each field is put back to its default;
        // clear() empties the values but keeps their storage.
        o.arrayType = 0;
        o.elementType.binaryType = BinaryType::Object;
        o.elementType.primitive = PrimitiveType::None;
        o.elementType.className.clear();
        o.elementType.libraryId = 0;
        o.values.clear();
        o.textIndex = 0;
        return static_cast<std::uint32_t>(objectCount_++);
    }

    // reads a string into the next slot of strings(), reusing its storage
    std::uint32_t NewString() {
        const std::string_view text = Text();
        if (stringCount_ == graph_.strings.size()) {
            graph_.strings.emplace_back();
        }
        graph_.strings[stringCount_].assign(text);
        return static_cast<std::uint32_t>(stringCount_++);
    }

    std::span<const std::uint8_t> bytes_;
    NrbfReader::Limits limits_;
    size_t pos_ = 0;
    NrbfGraph& graph_;
    size_t objectCount_ = 0;
    size_t stringCount_ = 0;
    IdTable ids_;
    // the class records met so far, by their object id
    IdTable classIds_;
    // classIds_ gives positions in this list. Objects share ownership of their class, so it
    // outlives the parser.
    std::vector<std::shared_ptr<const ClassInfo>> classes_;
    std::vector<Pending> pending_;
    size_t records_ = 0;
    size_t values_ = 0;
};

}  // namespace

NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    return Read(bytes, Limits{});
}

NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    NrbfGraph graph;
    Read(bytes, limits, graph);
    return graph;
}

void NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits, NrbfGraph& into) {
    // The graph is overwritten as the read proceeds, so after an exception it may mix old and new
    // contents and must not be used until a later Read into it succeeds.
    Parser(bytes, limits, into).Run();
}
