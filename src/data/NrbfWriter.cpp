/*
 * Walks a graph from its root and appends each record to a byte vector. Run writes the header and
 * libraries, then drains a queue of object indexes; writing one object can queue others through
 * ReferenceId, so only what the root leads to is written. Inline objects skip the queue:
 * ValueRecord calls WriteObject, which comes back to ValueRecord for the members, so their nesting
 * is recursion. Ids, queue and the classes already described live in WriterState, which the Writer
 * constructor clears, so a Writer serves one Run. A throw part way leaves the bytes written so far
 * in the output.
 */
#include "data/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

using BinaryType = NrbfGraph::BinaryType;
using PrimitiveType = NrbfGraph::PrimitiveType;
using Object = NrbfGraph::Object;
using Value = NrbfGraph::Value;

// record kinds (RecordTypeEnum)
enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// What a write keeps track of; kept from one write to the next, it costs no allocation once
// a graph of the size has been written. Class names point into the graph being written.
struct WriterState {
    // The id given to the object at the same index, or 0 while it has none; no id handed out here
    // is 0, so ReferenceId can use it as the mark.
    std::vector<std::int32_t> ids;
    std::vector<std::uint32_t> queue;  // taken from the front, at queueHead
    size_t queueHead = 0;
    // Class name and the id of the record that described it. An id here can be negative, since the
    // first object of a class may be an inline one.
    std::vector<std::pair<std::string_view, std::int32_t>> definedByName;
    std::vector<std::pair<const NrbfGraph::ClassInfo*, std::int32_t>> definedByInfo;

    void Reset(size_t objects) {
        // Sized to the object count, so an index that passed the range check against graph.objects
        // also fits ids.
        ids.assign(objects, 0);
        queue.clear();
        queueHead = 0;
        definedByName.clear();
        definedByInfo.clear();
    }
};

class Writer {
public:
    Writer(const NrbfGraph& graph, WriterState& state, std::vector<std::uint8_t>& out)
        : graph_(graph), ids_(state.ids), state_(state), out_(out) {
        // Clearing here rather than after a write means a write that threw leaves nothing behind
        // for the next one, and views into an earlier graph are dropped before any lookup compares
        // them.
        state.Reset(graph.objects.size());
        out.clear();
    }

    void Run() {
        if (graph_.root >= graph_.objects.size()) {
            throw std::invalid_argument("graph root is outside the graph");
        }
        out_.reserve(graph_.objects.size() * 8 + 4096);  // a played profile: about 7 bytes each
        U8(kHeader);
        I32(1);   // root id
        I32(-1);  // header id
        I32(1);   // major version
        I32(0);   // minor version
        // Starts at 1 because that id belongs to the root. With one library of id 2 the counter
        // begins at 3; with no libraries it begins at 2.
        std::int32_t highest = 1;
        for (const auto& [id, name] : graph_.libraries) {
            U8(kBinaryLibrary);
            I32(id);
            String(name);
            highest = std::max(highest, id);
        }
        next_ = highest + 1;
        // Given before the loop so that a reference back to the root finds id 1, the one the
        // header names, and does not queue the root a second time.
        ids_[graph_.root] = 1;
        state_.queue.push_back(graph_.root);
        while (state_.queueHead < state_.queue.size()) {
            // Copied out of the queue, not held by reference: WriteObject may push to the same
            // vector and move its storage.
            const std::uint32_t index = state_.queue[state_.queueHead++];
            WriteObject(graph_.objects[index], ids_[index]);
        }
        U8(kMessageEnd);
    }

private:
    void U8(std::uint8_t v) { out_.push_back(v); }
    // Writes the low bytes of v, lowest first, and drops the rest. A negative number keeps its
    // two's complement form: -2 in two bytes is FE FF.
    void Raw(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
    // The length goes first, in bytes and not characters, seven bits at a time from the low end,
    // with the high bit set while more follow. A length of 300 leaves 0x2C and then 2, written as
    // AC 02. The loop tests at its end so that an empty string still gets its single zero byte.
    void String(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length != 0 ? (low | 0x80) : low);
        } while (length != 0);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // A character carries no length: its first byte tells the reader how many follow. U+20AC falls
    // in the three-byte range and becomes E2 82 AC.
    void Utf8(std::uint32_t cp) {
        if (cp < 0x80) {
            U8(static_cast<std::uint8_t>(cp));
        } else if (cp < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        }
    }

    void Primitive(PrimitiveType type, const Value& v) {
        // The slot's type fixes how many bytes the reader will take, and no type byte goes with
        // the value, so the match must be exact: an Int32 value in an Int64 slot throws, as does a
        // null.
        if (v.kind != Value::Kind::Primitive || v.primitive != type) {
            throw std::invalid_argument("a primitive slot holds a value of another kind");
        }
        const auto bits = static_cast<std::uint64_t>(v.integer);
        switch (type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                Raw(bits, 1);
                break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                Raw(bits, 2);
                break;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
                Raw(bits, 4);
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Raw(bits, 8);
                break;
            case PrimitiveType::Single:
                // The graph keeps a Single as a double; it is narrowed first, so that the four
                // bytes are those of a float and not half of a double.
                Raw(std::bit_cast<std::uint32_t>(static_cast<float>(v.real)), 4);
                break;
            case PrimitiveType::Double:
                Raw(std::bit_cast<std::uint64_t>(v.real), 8);
                break;
            case PrimitiveType::Char:
                Utf8(static_cast<std::uint32_t>(v.integer));
                break;
            case PrimitiveType::Decimal:
                // A decimal is kept as text in the graph's string table and goes out as a
                // length-prefixed string, not as a fixed number of bytes.
                String(graph_.strings.at(v.index));
                break;
            default:
                throw std::invalid_argument("primitive type " +
                                            std::to_string(static_cast<int>(type)) +
                                            " has no raw form");
        }
    }

    // Writes what a type byte alone leaves open: which primitive, or which class and, outside the
    // system classes, which library. The kinds that reach the default are complete in their type
    // byte and add nothing, so a reader must know the type byte before it can tell whether
    // anything follows.
    void TypeInfo(const NrbfGraph::MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                I32(type.libraryId);
                break;
            default:
                break;
        }
    }

    // the id a reference to this object carries; queues the object the first time
    std::int32_t ReferenceId(std::uint32_t index) {
        if (index >= graph_.objects.size()) {
            throw std::invalid_argument("a reference points outside the graph");
        }
        // The id is handed out before the record exists, so the reference may come first in the
        // stream and the record later. Later references to the same object find the id set and do
        // not queue it again, which keeps shared and circular references to one record.
        if (ids_[index] == 0) {
            ids_[index] = next_++;
            state_.queue.push_back(index);
        }
        return ids_[index];
    }

    // a value in a slot that is not a primitive: a record of its own
    void ValueRecord(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                U8(kObjectNull);
                return;
            case Value::Kind::Primitive:
                // The slot does not say which primitive it holds, so the type byte goes in front
                // of the value. That is also why the check in Primitive passes here: the type is
                // the value's own.
                U8(kMemberPrimitiveTyped);
                U8(static_cast<std::uint8_t>(v.primitive));
                Primitive(v.primitive, v);
                return;
            case Value::Kind::Object:
                break;
        }
        if (!v.inlined) {
            U8(kMemberReference);
            I32(ReferenceId(v.index));
            return;
        }
        const Object& object = graph_.objects.at(v.index);
        // value types written in place carry negative ids
        const std::int32_t id = object.kind == Object::Kind::Class ? -next_ : next_;
        // Moves on before the object is written, because its members draw numbers from the same
        // counter; in that example the first of them gets 6.
        ++next_;
        WriteObject(object, id);
    }

    void WriteObject(const Object& object, std::int32_t id) {
        switch (object.kind) {
            case Object::Kind::Class:
                WriteClass(object, id);
                return;
            case Object::Kind::PrimitiveArray:
                U8(kArraySinglePrimitive);
                I32(id);
                I32(static_cast<std::int32_t>(object.values.size()));
                // The element type is written once for the whole array, and the values follow
                // bare, without a record or type byte each.
                U8(static_cast<std::uint8_t>(object.elementType.primitive));
                for (const Value& v : object.values) {
                    Primitive(object.elementType.primitive, v);
                }
                return;
            case Object::Kind::Array:
                WriteArray(object, id);
                return;
            case Object::Kind::String:
                U8(kBinaryObjectString);
                I32(id);
                String(graph_.strings.at(object.textIndex));
                return;
        }
    }

    void WriteClass(const Object& object, std::int32_t id) {
        if (!object.cls) {
            throw std::invalid_argument("a class object has no class");
        }
        const NrbfGraph::ClassInfo& cls = *object.cls;
        // Three lists are walked in step below, by one index. Checking them first keeps that index
        // in range and throws before any byte of this record goes out.
        if (object.values.size() != cls.memberNames.size() ||
            cls.memberTypes.size() != cls.memberNames.size()) {
            throw std::invalid_argument("object of class " + cls.name +
                                        " does not match its member list");
        }
        // most objects share a class already written: found by its member list first, by
        // name (two graphs' member lists of one class) only when that is new
        // (a profile has a dozen classes: a look along a short list beats a map's nodes)
        std::int32_t definedId = 0;
        auto& byInfo = state_.definedByInfo;
        auto& byName = state_.definedByName;
        // Compares addresses, not contents: objects that share one ClassInfo are matched without
        // looking at a name.
        if (const auto known = std::find_if(byInfo.begin(), byInfo.end(),
                                            [&](const auto& e) { return e.first == &cls; });
            known != byInfo.end()) {
            definedId = known->second;
        } else if (const auto it = std::find_if(byName.begin(), byName.end(),
                                                [&](const auto& e) { return e.first == cls.name; });
                   it != byName.end()) {
            definedId = it->second;
            // Remembers this second description under its address too, so the next object that
            // uses it is found by the first search.
            byInfo.emplace_back(&cls, definedId);
        } else {
            // Entered before the members are written, so that an object of the same class inline
            // among them already points at this record instead of describing the class again.
            byName.emplace_back(cls.name, id);
            byInfo.emplace_back(&cls, id);
        }
        // Tested against 0 and not for being positive, because the describing record may have been
        // an inline one with a negative id.
        if (definedId != 0) {
            U8(kClassWithId);
            I32(id);
            I32(definedId);
        } else {
            U8(cls.isSystem ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(id);
            String(cls.name);
            I32(static_cast<std::int32_t>(cls.memberNames.size()));
            for (const std::string& name : cls.memberNames) {
                String(name);
            }
            // Two passes on purpose: the format wants the type bytes of all members together, then
            // the extra details in the same order.
            for (const auto& type : cls.memberTypes) {
                U8(static_cast<std::uint8_t>(type.binaryType));
            }
            for (const auto& type : cls.memberTypes) {
                TypeInfo(type);
            }
            if (!cls.isSystem) {
                I32(cls.libraryId);
            }
        }
        for (size_t i = 0; i < object.values.size(); ++i) {
            // The class's member type decides the form, not the value: a primitive member is bare
            // bytes, anything else is a record that names itself. A null member is a record 10 of
            // its own, since runs are joined only in arrays.
            if (cls.memberTypes[i].binaryType == BinaryType::Primitive) {
                Primitive(cls.memberTypes[i].primitive, object.values[i]);
            } else {
                ValueRecord(object.values[i]);
            }
        }
    }

    void WriteArray(const Object& object, std::int32_t id) {
        const auto& element = object.elementType;
        const auto length = static_cast<std::int32_t>(object.values.size());
        // The two short records have no room for an element type, as the record kind implies it.
        // Arrays of other elements, or with a nonzero arrayType, take the general record, which
        // spells out type, rank and element.
        if (object.arrayType == 0 && element.binaryType == BinaryType::Object) {
            U8(kArraySingleObject);
            I32(id);
            I32(length);
        } else if (object.arrayType == 0 && element.binaryType == BinaryType::String) {
            U8(kArraySingleString);
            I32(id);
            I32(length);
        } else {
            U8(kBinaryArray);
            I32(id);
            U8(object.arrayType);
            I32(1);  // rank
            I32(length);
            U8(static_cast<std::uint8_t>(element.binaryType));
            TypeInfo(element);
        }
        if (element.binaryType == BinaryType::Primitive) {
            for (const Value& v : object.values) {
                Primitive(element.primitive, v);
            }
            return;
        }
        for (size_t i = 0; i < object.values.size();) {
            size_t nulls = 0;
            // Looks ahead to count the nulls starting at i; a count of 0 means an ordinary
            // element, which takes one record.
            while (i + nulls < object.values.size() && object.values[i + nulls].isNull()) {
                ++nulls;
            }
            if (nulls == 0) {
                ValueRecord(object.values[i]);
                ++i;
                continue;
            }
            i += nulls;
            while (nulls >= 2) {
                // The run length is one byte, so a long run is split: 600 nulls become 255, 255
                // and 90, and 256 become a run of 255 and one single null.
                const size_t run = std::min<size_t>(nulls, 255);
                U8(kObjectNullMultiple256);
                U8(static_cast<std::uint8_t>(run));
                nulls -= run;
            }
            if (nulls == 1) {
                U8(kObjectNull);
            }
        }
    }

    const NrbfGraph& graph_;
    std::vector<std::int32_t>& ids_;
    WriterState& state_;
    std::vector<std::uint8_t>& out_;
    // Run sets this from the library ids before the first id is drawn.
    std::int32_t next_ = 3;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) {
    WriterState state;
    std::vector<std::uint8_t> out;
    Writer(graph, state, out).Run();
    return out;
}

void NrbfWriter::Write(const NrbfGraph& graph, std::vector<std::uint8_t>& into) {
    // One state for each thread, so writes on different threads share no bookkeeping and need no
    // lock.
    thread_local WriterState state;
    Writer(graph, state, into).Run();
}
