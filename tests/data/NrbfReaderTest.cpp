// The stream reader and writer on their own: what the reader tolerates, what
// it refuses and with which message, and that nothing it is fed crashes it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/Base64.h"
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileEncoder.h"
#include "data/ProfileFormatError.h"
#include "data/UserData.h"
#include "support/ProfileSamples.h"

namespace {

using Value = NrbfGraph::Value;
using Object = NrbfGraph::Object;

// Feeds streams written by hand to the reader and profile decoder, and graphs built in memory to
// the writer. Bytes appends the fields of the format one after another without checking them, so a
// test can spell out valid and broken streams alike; a complete stream needs Header first and End
// last. Refusals are recognised by a piece of the ProfileFormatError message. The writer is
// checked by reading its bytes back and writing them again, which must give the same bytes. The
// last tests keep a graph or buffer across several profiles and compare it with a new one.
class Bytes {
public:
    // The appending methods return the object itself, so a stream can be written as one chain of
    // calls.
    Bytes& U8(std::uint8_t b) {
        v.push_back(b);
        return *this;
    }
    // Little-endian, as the format wants it. The shift is done on the unsigned value so negative
    // ids work too: 1234 becomes D2 04 00 00 and -1 becomes four FF bytes.
    Bytes& I32(std::int32_t i) {
        for (int k = 0; k < 4; ++k) {
            v.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(i) >> (8 * k)));
        }
        return *this;
    }
    // The format stores a length in groups of 7 bits, so a single length byte is right up to 127
    // characters. "gold" becomes 04 followed by its four letters.
    Bytes& Str(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));  // short strings only
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    // Record kind 0, the root id, the header id -1 and the version, 17 bytes in all. The root id
    // must be the id of the object the stream describes, which is why the array cases pass 6.
    Bytes& Header(std::int32_t root = 1, std::int32_t major = 1) {
        return U8(0).I32(root).I32(-1).I32(major).I32(0);
    }
    // Class records of kind 5 name their library by this id.
    Bytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    Bytes& End() { return U8(11); }
    // "UserData" with the one member gold
    Bytes& GoldOnly(std::int32_t gold) {
        // Kind 5 is a class with its member types: id 1, the name, one member called gold, type 0
        // (primitive) and 8 (Int32), library 2, then the value. No Library record is written here;
        // a caller that wants one adds it.
        return U8(5).I32(1).Str("UserData").I32(1).Str("gold").U8(0).U8(8).I32(2).I32(gold);
    }
    // Public so that a case can end its chain with .v, which copies the bytes out before the
    // temporary builder goes away.
    std::vector<std::uint8_t> v;
};

// One stream packs many legal but unusual layouts together. Members it lacks must keep the new
// player's value, and what the decoder had to fill in or correct must show up in the repairs.
TEST(NrbfReaderTest, ToleratesAnyOrderSharedObjectsAndOlderMemberLists) {
    Bytes b;
    // Kind 15 is an array of raw values: id 6, length 7, element type 1 (Boolean), then one byte
    // per flag.
    b.Header().U8(15).I32(6).I32(7).U8(
        1);  // bikeUnlock, written before the record that refers to it
    for (std::uint8_t f : {1, 1, 0, 0, 0, 0, 1}) {
        b.U8(f);
    }
    // Other kinds used in the chain: 4 is a class without a library, 1 takes its member list from
    // an earlier object, 9 is a reference by id, 7 a general array, 10 a null, 13 and 14 runs of
    // nulls. In a class record the names come first, then one type byte per member, then the
    // details of those types that need them, then the library id and the values. For UserData the
    // type bytes are 3, 0, 7, 4, 0, and the first value is the reference to object 11.
    b.Library(2, "Some Other Name, Version=9.9.9.9")  // library names are not compared
        .U8(5)
        .I32(1)
        .Str("UserData")
        .I32(5)
        .Str("stageUnlockInfo")
        .Str("gold")
        .Str("bikeUnlock")
        .Str("selectedTheme")
        .Str("currentBikeType")
        .U8(3)
        .U8(0)
        .U8(7)
        .U8(4)
        .U8(0)
        .Str("Outer")
        .U8(8)
        .U8(1)
        .Str("UserConfig+GameTheme")
        .I32(3)
        .U8(8)
        .I32(2)
        .U8(9)
        .I32(11)  // forward
        .I32(1234)
        .U8(9)
        .I32(6)               // backward
        .Library(3, "Enums")  // a library just before the record that needs it
        .U8(5)
        .I32(-3)
        .Str("UserConfig+GameTheme")
        .I32(1)
        .Str("value__")
        .U8(0)
        .U8(8)
        .I32(3)
        .I32(3)
        .I32(4)  // an enumeration stored as a plain number
        // the outer list: its items array holds one list and a run of 5 nulls (record 14)
        .U8(4)
        .I32(11)
        .Str("AnyList")
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(3)
        .U8(0)
        .U8(0)
        .Str("AnyList[]")
        .U8(8)
        .U8(8)
        .U8(9)
        .I32(12)
        .I32(1)
        .I32(77)
        .U8(7)
        .I32(12)
        .U8(0)
        .I32(1)
        .I32(6)
        .U8(3)
        .Str("AnyList")
        .U8(9)
        .I32(13)
        .U8(14)
        .I32(5)
        // a list with its members in another order, holding the same stage record twice
        .U8(4)
        .I32(13)
        .Str("ThemeList")
        .I32(3)
        .Str("_version")
        .Str("_items")
        .Str("_size")
        .U8(0)
        .U8(3)
        .U8(0)
        .U8(8)
        .Str("StageInfo[]")
        .U8(8)
        .I32(5)
        .U8(9)
        .I32(14)
        .I32(2)
        .U8(7)
        .I32(14)
        .U8(0)
        .I32(1)
        .I32(4)
        .U8(4)
        .Str("StageInfo")
        .I32(2)
        .U8(9)
        .I32(15)
        .U8(9)
        .I32(15)
        .U8(13)
        .U8(2)
        // a stage record of an older build: no stageNum, no stageStar
        .U8(5)
        .I32(15)
        .Str("StageInfo")
        .I32(4)
        .Str("isPlayAvailable")
        .Str("stageUnlock")
        .Str("theme")
        .Str("difficulty")
        .U8(0)
        .U8(3)
        .U8(4)
        .U8(0)
        .U8(1)
        .Str("StageList")
        .Str("UserConfig+GameTheme")
        .I32(2)
        .U8(8)
        .I32(2)
        .U8(1)
        .U8(9)
        .I32(16)
        .U8(1)
        .I32(-17)
        .I32(-3)
        .I32(0)  // record 1 after an inline record 5
        .I32(0)
        .U8(1)
        .I32(16)
        .I32(11)  // takes its member list from the outer list
        .U8(9)
        .I32(18)
        .I32(2)
        .I32(0)
        .U8(7)
        .I32(18)
        .U8(0)
        .I32(1)
        .I32(3)
        .U8(4)
        .Str("StageButtonController+Stage")
        .I32(2)
        .U8(5)
        .I32(-19)
        .Str("StageButtonController+Stage")
        .I32(1)
        .Str("value__")
        .U8(0)
        .U8(8)
        .I32(2)
        .I32(2)
        .U8(1)
        .I32(-20)
        .I32(-19)
        .I32(0)
        .U8(10)
        .End();

    const ProfileDecoder::Result result = ProfileDecoder::Decode(b.v);
    // Starts from a new player because cash and the other members the stream leaves out must come
    // out with those values.
    UserData expected = UserData::NewPlayer();
    expected.gold = 1234;
    expected.selectedTheme = UserConfig::GameTheme::Lava;
    expected.currentBikeType = UserConfig::BikeType::BlackStorm;
    expected.bikeUnlock = {true, true, false, false, false, false, true};
    // The inner list refers to stage record 15 twice, so both difficulties get the same content.
    // Its stage list has room for three but a size of 2: the first value 2 is Clear, the second
    // value 0 is Unlock, and the null behind them is not a stage.
    for (int d : {0, 1}) {
        StageInfo& info = expected.stageUnlockInfo[0][static_cast<size_t>(d)];
        info.isPlayAvailable = true;
        info.stageUnlock[0] = Stage::Clear;
        info.stageUnlock[1] = Stage::Unlock;
    }
    EXPECT_EQ(result.data, expected);
    // Looks for a piece of text in the repair lines, so their exact wording and order stay free.
    const auto said = [&result](const std::string& text) {
        return std::any_of(
            result.repairs.begin(), result.repairs.end(),
            [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("UserData has no member 'cash'"));
    // The shared record carries difficulty 0, which fits the first position but not the second.
    EXPECT_TRUE(said("stageUnlockInfo[0][1].difficulty does not match its position"));
    // The outer array has 6 slots, but the list's size is 1, so the remaining themes come from the
    // new player.
    EXPECT_TRUE(said("stageUnlockInfo has 1 themes"));
    EXPECT_TRUE(said("stageUnlockInfo[0][0] has no member 'stageStar'"));
}

TEST(NrbfReaderTest, MalformedStreamsAreRefusedWithTheirReason) {
    // Puts raw bytes behind a header whose root is 6; the tails passed in start with kind 6, a
    // string, and then the id 6.
    const auto withArray = [](std::initializer_list<std::uint8_t> tail) {
        Bytes b;
        b.Header(6);
        for (std::uint8_t x : tail) {
            b.U8(x);
        }
        return b.v;
    };
    // The message is a piece of the expected error text, not the whole of it.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // The string lengths hold 7 bits per byte, lowest first: FF FF FF FF 07 is 0x7FFFFFFF, far
    // more than the stream has; 0F as the last byte sets the sign bit and gives -1; a fifth byte
    // of FF asks for a sixth. The array of 60000 numbers is followed by 4 bytes, so its length has
    // to be checked against what is left, and not just against the length limit.
    std::vector<Case> cases = {
        {"empty", {}, "the stream is empty"},
        {"no header", Bytes().GoldOnly(1).End().v, "starts with record kind 5"},
        {"no end", Bytes().Header().GoldOnly(1).v, "without a MessageEnd"},
        {"version 2", Bytes().Header(1, 2).GoldOnly(1).End().v, "format version 2.0"},
        {"huge array", Bytes().Header(6).U8(15).I32(6).I32(0x7FFFFFFF).U8(8).v,
         "longer than the limit"},
        {"negative array", Bytes().Header(6).U8(15).I32(6).I32(-1).U8(8).v, "negative length"},
        {"array beyond the stream", Bytes().Header(6).U8(15).I32(6).I32(60000).U8(8).I32(1).v,
         "longer than the rest of the stream"},
        {"string beyond the stream", withArray({6, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
         "ends inside a record"},
        {"negative string", withArray({6, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         "string length is negative"},
        {"long string length", withArray({6, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         "more than 5 bytes"},
        {"null run overrun",
         Bytes().Header(6).U8(7).I32(6).U8(0).I32(1).I32(4).U8(2).U8(14).I32(1000000).End().v,
         "overruns an array of 4"},
        {"null run of 0",
         Bytes().Header(6).U8(7).I32(6).U8(0).I32(1).I32(4).U8(2).U8(13).U8(0).End().v,
         "a run of 0 nulls"},
        {"null run as a member",
         Bytes()
             .Header()
             .U8(5)
             .I32(1)
             .Str("UserData")
             .I32(1)
             .Str("x")
             .U8(2)
             .I32(2)
             .U8(13)
             .U8(2)
             .End()
             .v,
         "outside an array"},
        {"id twice",
         Bytes().Header(6).U8(15).I32(6).I32(0).U8(8).U8(15).I32(6).I32(0).U8(8).End().v,
         "used twice"},
        {"dangling reference",
         Bytes()
             .Header()
             .U8(5)
             .I32(1)
             .Str("UserData")
             .I32(1)
             .Str("bikeUnlock")
             .U8(7)
             .U8(1)
             .I32(2)
             .U8(9)
             .I32(99)
             .End()
             .v,
         "object 99, which the stream never defines"},
        {"unknown metadata", Bytes().Header().U8(1).I32(1).I32(42).End().v,
         "not an earlier class record"},
        {"record without types",
         Bytes().Header().U8(3).I32(1).Str("UserData").I32(0).I32(2).End().v,
         "a class without member types"},
        {"remote call", Bytes().Header().U8(21).End().v, "a remote call"},
        {"too many members", Bytes().Header().U8(5).I32(1).Str("UserData").I32(100000).End().v,
         "claims 100000 members"},
        {"rank 2", Bytes().Header(6).U8(7).I32(6).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).End().v,
         "of rank 2"},
        {"no root", Bytes().Header(5).U8(15).I32(6).I32(0).U8(8).End().v,
         "root object 5 is not in the stream"},
        {"member type 9",
         Bytes().Header().U8(5).I32(1).Str("UserData").I32(1).Str("x").U8(9).End().v,
         "member type 9 does not exist"},
        {"raw null type", Bytes().Header(6).U8(15).I32(6).I32(1).U8(17).End().v,
         "not a valid raw value type"},
        {"bad character",
         Bytes()
             .Header()
             .U8(5)
             .I32(1)
             .Str("UserData")
             .I32(1)
             .Str("c")
             .U8(0)
             .U8(3)
             .I32(2)
             .U8(0xFF)
             .End()
             .v,
         "not valid UTF-8"},
        {"not a profile", Bytes().Header().U8(5).I32(1).Str("Settings").I32(0).I32(2).End().v,
         "the root record is 'Settings'"},
        {"gold as text",
         Bytes()
             .Header()
             .U8(5)
             .I32(1)
             .Str("UserData")
             .I32(1)
             .Str("gold")
             .U8(1)
             .I32(2)
             .U8(6)
             .I32(3)
             .Str("lots")
             .End()
             .v,
         "UserData.gold: is not a whole number"},
    };
    // objects nested in place deeper than the limit
    Bytes deep;
    // The member next has type 2 (object), so its value may be a whole record written in place
    // instead of a reference.
    deep.Header().U8(5).I32(1).Str("UserData").I32(1).Str("next").U8(2).I32(2);
    // Adds 40 records inside one another, with ids -2 down to -41. The ids differ so that the
    // depth is what gets refused, not a repeated id.
    for (int i = 0; i < 40; ++i) {
        deep.U8(5).I32(-2 - i).Str("N").I32(1).Str("next").U8(2).I32(2);
    }
    deep.U8(10);
    cases.push_back({"nesting", deep.End().v, "nested more than 32 deep"});

    // A stream that decodes is a failure, and so is an exception of another type, since it is not
    // caught here. The trace names the case in the report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ProfileDecoder::Decode(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const ProfileFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfReaderTest, LimitsAreEnforced) {
    // Even a new player's stream has to exceed the four lowered limits: 1000 bytes, 100 records,
    // 500 values and an array of 16.
    const auto stream = UserData::ObjectToByteArray(UserData::NewPlayer());
    struct Case {
        NrbfReader::Limits limits;
        const char* message;
    };
    // Four separate sets of limits with one value lowered in each; the others keep their defaults,
    // so the message tells which limit took effect.
    NrbfReader::Limits bytes, records, values, array;
    bytes.maxStreamBytes = 1000;
    records.maxRecords = 100;
    values.maxValues = 500;
    array.maxArrayLength = 16;
    for (const Case& c :
         {Case{bytes, "larger than the limit of 1000"}, Case{records, "more than 100 records"},
          Case{values, "more than 500 member values"},
          Case{array, "longer than the limit of 16"}}) {
        try {
            NrbfReader::Read(stream, c.limits);
            ADD_FAILURE() << c.message;
        } catch (const ProfileFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The same stream passes with the default limits, so the refusals above came from the limits
    // and not from the data.
    EXPECT_NO_THROW(NrbfReader::Read(stream));
}

TEST(NrbfReaderTest, CutOrDamagedStreamsNeverCrashTheReader) {
    // a sample of cuts and damage; the fuzz target goes much further
    const auto stream = UserData::ObjectToByteArray(profile_samples::Played(5));
    // The first 64 cuts, 0 to 63 bytes, go through the header and the first records one byte at a
    // time; after that the step is 97 bytes to keep the test short.
    for (size_t n = 0; n < stream.size(); n += (n < 64 || n + 32 > stream.size()) ? 1 : 97) {
        const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + static_cast<long>(n));
        // A cut stream has at least lost its closing MessageEnd, so it must be refused and can't
        // pass as a shorter profile.
        EXPECT_THROW(ProfileDecoder::Decode(cut), ProfileFormatError) << n << " bytes";
    }
    int decoded = 0;
    for (size_t at = 0; at < stream.size(); at += 157) {
        // 0x01 flips the lowest bit of the byte, a small change of value; 0xFF flips all eight.
        for (std::uint8_t x : {0x01, 0xFF}) {
            // A new copy for each change, so damage does not add up.
            std::vector<std::uint8_t> damaged = stream;
            damaged[at] ^= x;
            // Both outcomes are fine here, a decoded profile or a ProfileFormatError. Another
            // exception type would fail the test.
            try {
                ProfileDecoder::Decode(damaged);
                ++decoded;
            } catch (const ProfileFormatError&) {
            }
        }
    }
    EXPECT_GT(decoded, 0) << "damage in a value decodes (and is range-checked)";
}

// Builds one class with a member of each primitive type, a string and an object array, and takes
// it through writer and reader.
TEST(NrbfReaderTest, WriterAndReaderAgreeOnEveryKindOfValue) {
    NrbfGraph g;
    g.libraries[2] = "Lib";
    auto cls = std::make_shared<NrbfGraph::ClassInfo>();
    cls->name = "Everything";
    cls->libraryId = 2;
    using P = NrbfGraph::PrimitiveType;
    std::vector<Value> values;
    // Adds name, type and value together, because the three lists are matched by position. Whole
    // numbers travel in an int64, fractions in the double.
    const auto prim = [&](P type, std::int64_t i, double r = 0.0) {
        cls->memberNames.push_back("m" + std::to_string(cls->memberNames.size()));
        cls->memberTypes.push_back({NrbfGraph::BinaryType::Primitive, type, "", 0});
        values.push_back({Value::Kind::Primitive, type, false, 0, i, r});
    };
    prim(P::Boolean, 1);
    prim(P::Byte, 200);
    prim(P::SByte, -100);
    prim(P::Char, 0x20AC);  // €
    prim(P::Int16, -30000);
    prim(P::UInt16, 60000);
    prim(P::Int32, INT32_MIN);
    prim(P::UInt32, 4000000000);
    prim(P::Int64, INT64_MIN);
    // As an unsigned 64-bit value, -1 has all bits set, so this is the largest UInt64.
    prim(P::UInt64, -1);
    prim(P::Single, 0, 1.5);
    prim(P::Double, 0, -2.25);
    prim(P::TimeSpan, 123456789);
    prim(P::DateTime, 987654321);
    g.strings.push_back("3.14");
    prim(P::Decimal, 0);
    // A decimal is kept as text: the value points at entry 0 of the graph's strings, the "3.14"
    // added just before.
    values.back().index = 0;
    // an object member: a string written in place, and an object array with nulls
    g.strings.push_back("hello");
    Object text;
    text.kind = Object::Kind::String;
    // Entry 0 is the decimal's text, so "hello" is entry 1.
    text.textIndex = 1;
    cls->memberNames.push_back("text");
    cls->memberTypes.push_back({NrbfGraph::BinaryType::String, P::None, "", 0});
    Object array;
    array.kind = Object::Kind::Array;
    array.elementType.binaryType = NrbfGraph::BinaryType::Object;
    cls->memberNames.push_back("array");
    cls->memberTypes.push_back({NrbfGraph::BinaryType::ObjectArray, P::None, "", 0});
    Object root;
    root.cls = cls;
    // The root is added before its values are known, because an array element has to refer to its
    // index.
    g.root = g.Add(std::move(root));
    // Inline has the string written at the place of the member, while Ref below leaves a reference
    // there and the array follows as a record of its own.
    values.push_back(Value::Inline(g.Add(std::move(text))));
    const std::uint32_t arrayIndex = g.Add(std::move(array));
    values.push_back(Value::Ref(arrayIndex));
    // Null elements are the ground, so the two values set below leave a single null at index 1 and
    // a run of 297 from index 3 on.
    std::vector<Value> elements(300, Value::Null());
    elements[0] = Value::Int32(7);     // a primitive in an object slot (record 8)
    // This makes a cycle, root to array to root, which the reader has to resolve without following
    // it endlessly.
    elements[2] = Value::Ref(g.root);  // a reference back to the root
    // The objects were moved into the graph, so the values are set on the stored ones through
    // their indexes.
    g.objects[arrayIndex].values = elements;
    g.objects[g.root].values = values;

    const auto bytes = NrbfWriter::Write(g);
    const NrbfGraph back = NrbfReader::Read(bytes);
    // Writing what was read must give the same bytes, which also covers ids, types and record
    // order that the checks below do not look at.
    EXPECT_EQ(NrbfWriter::Write(back), bytes);
    const Object& r = back.objects[back.root];
    // The first 15 members are the primitives; 15 is the string and 16 the array.
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(r.values[i].integer, values[i].integer) << r.cls->memberNames[i];
        // Exact comparison works because 1.5 and -2.25 have exact binary forms, even at single
        // precision.
        EXPECT_EQ(r.values[i].real, values[i].real) << r.cls->memberNames[i];
    }
    EXPECT_EQ(back.strings[back.At(r.values[15]).textIndex], "hello");
    const Object& a = back.At(r.values[16]);
    ASSERT_EQ(a.values.size(), 300u);
    EXPECT_EQ(a.values[0], Value::Int32(7));
    EXPECT_EQ(a.values[2].index, back.root);
    EXPECT_TRUE(a.values[299].isNull());
}

TEST(NrbfReaderTest, NullRunsAreWrittenAsTheShortestRecords) {
    // Writes an array of n nulls as the root and cuts away what surrounds the elements: 34 bytes
    // in front and the MessageEnd byte behind.
    const auto nullsOf = [](size_t n) {
        NrbfGraph g;
        Object array;
        array.kind = Object::Kind::Array;
        // This element type is followed by a class name, whose two bytes are part of the count
        // below.
        array.elementType.binaryType = NrbfGraph::BinaryType::SystemClass;
        array.elementType.className = "X";
        array.values.assign(n, Value::Null());
        g.root = g.Add(std::move(array));
        const auto bytes = NrbfWriter::Write(g);
        // after the header (17), the record kind, id, array type, rank, length,
        // element type and its name "X" (2 bytes)
        return std::vector<std::uint8_t>(bytes.begin() + 17 + 1 + 4 + 1 + 4 + 4 + 1 + 2,
                                         bytes.end() - 1);
    };
    using V = std::vector<std::uint8_t>;
    // A lone null is the one-byte record 10, shorter than a run of one.
    EXPECT_EQ(nullsOf(1), (V{10}));
    EXPECT_EQ(nullsOf(2), (V{13, 2}));
    EXPECT_EQ(nullsOf(255), (V{13, 255}));
    // A short run counts in one byte, so it ends at 255 and the 256th null stands alone.
    EXPECT_EQ(nullsOf(256), (V{13, 255, 10}));
    // 300 is 255 + 45. Two short runs take 4 bytes, while a single record 14 with its 4-byte count
    // would take 5.
    EXPECT_EQ(nullsOf(300), (V{13, 255, 13, 45}));
}

}  // namespace

namespace {

// the codec keeps a graph's storage from one profile to the next: what a reused
// graph holds must be exactly what a new one would, whichever profile came first
TEST(NrbfReaderTest, AReusedGraphHoldsOnlyTheLatestStream) {
    const std::string corpus = VONDREL_TEST_DATA_DIR "/../fuzz/profile/corpus/";
    // A file that can't be opened gives an empty vector, which the check in the loop below
    // reports.
    const auto fileBytes = [&](const char* name) {
        std::ifstream in(corpus + name, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    // The played profile comes first and again last, so the reused graph meets it both new and
    // after other content.
    const std::vector<std::uint8_t> streams[] = {
        fileBytes("mono-played.bin"),
        fileBytes("mono-new.bin"),
        fileBytes("mono-older.bin"),
        fileBytes("mono-shared.bin"),
        UserData::ObjectToByteArray(profile_samples::Played(3)),
        fileBytes("mono-played.bin")};
    // Lives outside the loop on purpose: what one stream leaves behind is there when the next is
    // read.
    NrbfGraph reused;
    for (const auto& stream : streams) {
        ASSERT_FALSE(stream.empty());
        NrbfReader::Read(stream, NrbfReader::Limits{}, reused);
        const NrbfGraph fresh = NrbfReader::Read(stream);
        // Must stop the test on a mismatch, because the loop below indexes both graphs by the same
        // number.
        ASSERT_EQ(reused.objects.size(), fresh.objects.size());
        EXPECT_EQ(reused.strings, fresh.strings);
        EXPECT_EQ(reused.libraries, fresh.libraries);
        for (size_t i = 0; i < fresh.objects.size(); ++i) {
            const Object& a = reused.objects[i];
            const Object& b = fresh.objects[i];
            // Classes are compared by name here; their member lists are covered by comparing the
            // written bytes afterwards.
            ASSERT_TRUE(a.kind == b.kind && a.id == b.id && a.values == b.values &&
                        a.elementType == b.elementType && a.arrayType == b.arrayType &&
                        a.textIndex == b.textIndex && reused.ClassName(a) == fresh.ClassName(b))
                << "object " << i;
        }
        EXPECT_EQ(NrbfWriter::Write(reused), NrbfWriter::Write(fresh));
    }
    // a failed read leaves nothing the next one could pick up
    EXPECT_THROW(
        NrbfReader::Read(std::vector<std::uint8_t>(streams[0].begin(), streams[0].begin() + 4000),
                         NrbfReader::Limits{}, reused),
        ProfileFormatError);
    // The read just before broke off after 4000 bytes, with the graph possibly half filled. A
    // different stream now has to come out as if the graph were new.
    NrbfReader::Read(streams[1], NrbfReader::Limits{}, reused);
    EXPECT_EQ(NrbfWriter::Write(reused), NrbfWriter::Write(NrbfReader::Read(streams[1])));
}

// encoding after encoding reuses one graph too: every save's bytes are those of a new graph
// and so does the kept writer with its text, whatever graph it wrote last (one read from a
// stream has class records of its own)
TEST(NrbfReaderTest, SavesInARowWriteTheBytesOfANewGraph) {
    // Takes turns with the played profiles, so a save always follows one with different content
    // and leftovers would show.
    const UserData sparse = UserData::NewPlayer();
    // Both buffers are kept over the whole loop, so each write has to replace the old content and
    // not add to it.
    std::vector<std::uint8_t> kept;
    std::string keptText;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        const UserData played = profile_samples::Played(seed);
        for (const UserData* profile : {&played, &sparse}) {
            // The yardstick: a graph and a byte vector made new for this profile alone.
            const std::vector<std::uint8_t> fresh =
                NrbfWriter::Write(ProfileEncoder::ToGraph(*profile));
            EXPECT_EQ(UserData::ObjectToByteArray(*profile), fresh);
            // The first write takes a graph read from a stream, the second one straight from the
            // encoder; the same kept buffer has to end up with the same bytes both times.
            NrbfWriter::Write(NrbfReader::Read(fresh), kept);
            EXPECT_EQ(kept, fresh);
            NrbfWriter::Write(ProfileEncoder::ToGraph(*profile), kept);
            EXPECT_EQ(kept, fresh);
            // The overload that fills an existing string must match the one that returns a new
            // string, even when the text before it was longer or shorter.
            Base64::Encode(kept, keptText);
            EXPECT_EQ(keptText, Base64::Encode(fresh));
        }
    }
}

}  // namespace
