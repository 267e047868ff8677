// The stored form of the profile: the exact stream our writer produces, save
// then load, and how the reader repairs what it may repair and refuses the rest.

#include <gtest/gtest.h>

#include <functional>
#include <set>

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
using profile_samples::Played;

std::vector<std::uint8_t> NewPlayerStream() {
    return UserData::ObjectToByteArray(UserData::NewPlayer());
}

TEST(ProfileStreamTest, NewPlayerStreamStartsWithTheFixedBytes) {
    const auto bytes = NewPlayerStream();
    // These 30 characters cover 180 bits: the 17-byte stream header, the library record's type
    // byte and id, and the upper half of the length byte 0x46 after them.
    EXPECT_EQ(
        UserData::ToStoredText(UserData::NewPlayer()).rfind("AAEAAAD/////AQAAAAAAAAAMAgAAAE", 0),
        0u);
    EXPECT_GT(bytes.size(), 16000u) << "about 17 KB";
    EXPECT_LT(bytes.size(), 18000u) << "about 17 KB";

    // The 17 header bytes are record 0, root id 1, header id -1 and version 1.0. Record 12 then
    // gives library id 2 and a name length of 0x46 = 70, which must change along with libraryName.
    std::vector<std::uint8_t> head = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,   0,
                                      0,    0, 0, 0, 0, 0x0C, 2,    0,    0,    0, 0x46};
    const std::string library = ProfileEncoder::libraryName;
    head.insert(head.end(), library.begin(), library.end());
    const char record[] = {0x05, 1,   0,   0,   0,   0x08, 'U', 's', 'e',
                           'r',  'D', 'a', 't', 'a', 0x0E, 0,   0,   0};
    for (char b : record) {
        head.push_back(static_cast<std::uint8_t>(b));
    }
    // 23 bytes up to and including the name length, 70 of library name and 18 of class record make
    // 111, the offset at which the member names begin.
    ASSERT_EQ(head.size(), 111u);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));

    // the 14 member names, then their type bytes
    size_t at = 111;
    for (const char* name :
         {"gold", "cash", "star", "selectedTheme", "selectedDifficultyIndex", "currentBikeType",
          "selectedStageIndex", "isPackageBuy", "bikeUnlock", "bikeEngineLevel",
          "bikeHandlingLevel", "bikeExtraGoldLevel", "bikeBoostLevel", "stageUnlockInfo"}) {
        // A name is stored as its length and then its characters. One length byte is enough for
        // names shorter than 128; gold takes 1 + 4 bytes.
        ASSERT_EQ(bytes[at], std::strlen(name));
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(at) + 1,
                              bytes.begin() + static_cast<long>(at + 1 + std::strlen(name))),
                  name);
        at += 1 + std::strlen(name);
    }
    // One type byte per member, in the order above: 0 is a primitive, 4 a class from a library
    // (the three enumerations), 7 a primitive array (the bike arrays), 3 a system class (the list
    // of stages).
    const std::vector<std::uint8_t> types = {0, 0, 0, 4, 4, 4, 0, 0, 7, 7, 7, 7, 7, 3};
    EXPECT_TRUE(std::equal(types.begin(), types.end(), bytes.begin() + static_cast<long>(at)));
    EXPECT_EQ(bytes.back(), 0x0B) << "MessageEnd";
}

// The stream is read back and its objects are sorted into sets by kind. Comparing whole sets
// catches a missing or extra id as well as a moved one.
TEST(ProfileStreamTest, NewPlayerObjectIdsFollowTheWritingOrder) {
    const NrbfGraph graph = NrbfReader::Read(NewPlayerStream());
    std::set<int> triples, stageInfos, lists, arrays, enums;
    for (const Object& o : graph.objects) {
        const std::string_view name = graph.ClassName(o);
        if (o.kind == Object::Kind::PrimitiveArray && o.values.size() == 3) {
            triples.insert(o.id);
        } else if (o.kind == Object::Kind::PrimitiveArray) {
            arrays.insert(o.id);
        } else if (o.kind == Object::Kind::Array) {
            arrays.insert(o.id);
        } else if (name == "StageInfo") {
            stageInfos.insert(o.id);
        } else if (name.starts_with("System.Collections.Generic.List")) {
            lists.insert(o.id);
        } else if (name != "UserData") {
            // Whatever is no array, list, StageInfo or UserData lands here, so a new kind of class
            // record with a positive id would fail the last check.
            enums.insert(o.id);
        }
    }
    std::set<int> expectTriples, expectInfos, expectLists{11, 13, 14, 15, 16, 17}, expectArrays;
    // 15 blocks are 5 themes of 3 difficulties. Ids advance by 1 per block for the stage record,
    // by 4 for its two lists and by 52 for its star triples: block 1 has record 24, lists 44 and
    // 45, and triples 212 to 231.
    for (int block = 0; block < 15; ++block) {
        for (int i = 0; i < 20; ++i) {
            expectTriples.insert(160 + 52 * block + i);
        }
        expectInfos.insert(23 + block);
        expectLists.insert({40 + 4 * block, 41 + 4 * block});
    }
    // Eleven arrays lie outside the blocks: five bike arrays and the items arrays of the six outer
    // lists. The 30 ids added after them belong to the two lists of each stage record.
    for (int id : {6, 7, 8, 9, 10, 12, 18, 19, 20, 21, 22}) {
        expectArrays.insert(id);
    }
    for (int id = 98; id <= 127; ++id) {
        expectArrays.insert(id);
    }
    EXPECT_EQ(triples, expectTriples);
    EXPECT_EQ(stageInfos, expectInfos);
    EXPECT_EQ(lists, expectLists);
    EXPECT_EQ(arrays, expectArrays);
    EXPECT_TRUE(enums.count(-3) && enums.count(-4) && enums.count(-5));
    EXPECT_EQ(graph.objects[graph.root].id, 1);
    EXPECT_TRUE(std::all_of(enums.begin(), enums.end(), [](int id) { return id < 0; }));
}

// The encoder rounds a list's backing array up by doubling from 4: 3 entries get 4 slots, 5 get 8,
// 20 get 32. That makes one list of 5 themes, five of 3 difficulties, and 15 times two lists of 20
// stages.
TEST(ProfileStreamTest, ListsAreStoredWithDoublingCapacities) {
    const NrbfGraph graph = NrbfReader::Read(NewPlayerStream());
    std::multiset<std::pair<size_t, size_t>> sizes;  // (items length, _size)
    for (const Object& o : graph.objects) {
        if (!graph.ClassName(o).starts_with("System.Collections.Generic.List")) {
            continue;
        }
        // A list record holds _items, _size and _version in that order, so value 0 refers to the
        // array while 1 and 2 are plain numbers.
        const Object& items = graph.At(o.values[0]);
        EXPECT_EQ(o.values[1], o.values[2]) << "_version holds _size";
        const auto size = static_cast<size_t>(o.values[1].integer);
        sizes.insert({items.values.size(), size});
        for (size_t i = size; i < items.values.size(); ++i) {
            const Value& pad = items.values[i];
            if (pad.isObject()) {  // stage states pad with enumeration records of 0
                EXPECT_TRUE(pad.inlined);
                EXPECT_EQ(graph.At(pad).values[0], Value::Int32(0));
            } else {
                EXPECT_TRUE(pad.isNull());
            }
        }
    }
    EXPECT_EQ(sizes.count({8, 5}), 1u);
    EXPECT_EQ(sizes.count({4, 3}), 5u);
    EXPECT_EQ(sizes.count({32, 20}), 30u);
    EXPECT_EQ(ProfileEncoder::Capacity(0), 4u);
    EXPECT_EQ(ProfileEncoder::Capacity(33), 64u);
}

TEST(ProfileStreamTest, SaveThenLoadIsEqualInEveryField) {
    std::vector<UserData> profiles{UserData::NewPlayer(), Played(1), Played(2), Played(3)};
    UserData extremes = Played(4);
    extremes.gold = INT32_MAX;
    extremes.cash = INT32_MIN;
    extremes.star = -1;
    for (auto& row : extremes.stageUnlockInfo) {
        for (StageInfo& info : row) {
            std::fill(info.stageUnlock.begin(), info.stageUnlock.end(), Stage::Clear);
            std::fill(info.stageStar.begin(), info.stageStar.end(), StageInfo::StarFlags{1, 1, 1});
        }
    }
    profiles.push_back(extremes);
    for (const UserData& p : profiles) {
        // Decode is called directly because equal data alone would not show a repair that happened
        // to restore the same value. The text route is checked after it.
        const auto result = ProfileDecoder::Decode(UserData::ObjectToByteArray(p));
        EXPECT_TRUE(result.repairs.empty());
        EXPECT_EQ(result.data, p);
        EXPECT_EQ(*UserData::FromStoredText(UserData::ToStoredText(p)), p);
    }
    // a new player: 20 stages per record although the stored arrays hold 32
    const UserData loaded = *UserData::ByteArrayToObject(NewPlayerStream());
    EXPECT_EQ(loaded.stageUnlockInfo[4][2].stageUnlock.size(), 20u);
    EXPECT_EQ(loaded.stageUnlockInfo[0][0].stageUnlock[0], Stage::Unlock);
    EXPECT_EQ(loaded.stageUnlockInfo[0][0].stageUnlock[1], Stage::Lock);
}

// --- repairs and refusals on a played profile's graph ---

struct GraphEdit {
    // Each edit gets a fresh graph. Its sample must stay the same one that the expected profiles
    // below start from.
    NrbfGraph graph = ProfileEncoder::ToGraph(Played(9));

    // Values stand at the same positions as the names in the class info. The result is a reference
    // into the graph, so the cases can assign through it.
    Value& Member(std::uint32_t object, std::string_view name) {
        Object& o = graph.objects[object];
        return o.values.at(static_cast<size_t>(o.cls->Find(name)));
    }
    Value& Root(std::string_view name) { return Member(graph.root, name); }
    // the items array of a list value
    Object& Items(const Value& list) { return graph.objects[Member(list.index, "_items").index]; }
    // Goes from the list of themes to a row and from there to a stage record. The result is a
    // position in graph.objects, as Member expects, not the object id.
    std::uint32_t Stage(int theme, int difficulty) {
        const Value& row = Items(Root("stageUnlockInfo")).values[static_cast<size_t>(theme)];
        return Items(row).values[static_cast<size_t>(difficulty)].index;
    }
    // Makes the graph look as if written before the member existed. The class info is shared and
    // const, so one copy is edited and handed to every record of the class. If no record has that
    // class, nothing changes.
    void RemoveMember(std::string_view className, std::string_view member) {
        auto cls = std::make_shared<NrbfGraph::ClassInfo>();
        std::shared_ptr<const NrbfGraph::ClassInfo> old;
        for (Object& o : graph.objects) {
            if (graph.ClassName(o) != className) {
                continue;
            }
            if (!old) {
                old = o.cls;
                *cls = *old;
                const auto at = static_cast<long>(old->Find(member));
                cls->memberNames.erase(cls->memberNames.begin() + at);
                cls->memberTypes.erase(cls->memberTypes.begin() + at);
            }
            // The position comes from old because the copy no longer has the name. Names, types
            // and values must shrink together, or later members would take their neighbours'
            // values.
            o.values.erase(o.values.begin() + old->Find(member));
            o.cls = cls;
        }
    }
    ProfileDecoder::Result Decode() { return ProfileDecoder::Decode(NrbfWriter::Write(graph)); }
};

TEST(ProfileStreamTest, OutOfRangeAndMissingValuesTakeNewPlayerValues) {
    struct Case {
        const char* name;
        std::function<void(GraphEdit&)> edit;
        std::function<void(UserData&)> expect;  // applied to the original profile
        const char* repair;
    };
    // A repair is confined to the part that is wrong: a bad level resets one entry, a short array
    // has its tail filled in, and a _size of 4 resets the fifth theme alone, although its row is
    // still in the items array.
    const Case cases[] = {
        {"theme 9",
         [](GraphEdit& e) {
             // An enumeration is an object of its own with a single value, so the edit follows the
             // reference from the member to that object.
             e.graph.objects[e.Root("selectedTheme").index].values[0] = Value::Int32(9);
         },
         [](UserData& d) { d.selectedTheme = UserConfig::GameTheme::WheatField; },
         "selectedTheme 9 is out of range"},
        {"bike -1",
         [](GraphEdit& e) {
             e.graph.objects[e.Root("currentBikeType").index].values[0] = Value::Int32(-1);
         },
         [](UserData& d) { d.currentBikeType = UserConfig::BikeType::Reitwagen; },
         "currentBikeType -1"},
        {"stage index 25", [](GraphEdit& e) { e.Root("selectedStageIndex") = Value::Int32(25); },
         [](UserData& d) { d.selectedStageIndex = 0; }, "selectedStageIndex 25"},
        {"engine level 6",
         [](GraphEdit& e) {
             e.graph.objects[e.Root("bikeEngineLevel").index].values[3] = Value::Int32(6);
         },
         [](UserData& d) { d.bikeEngineLevel[3] = 0; }, "bikeEngineLevel[3] 6"},
        {"five bikes",
         [](GraphEdit& e) { e.graph.objects[e.Root("bikeUnlock").index].values.resize(5); },
         [](UserData& d) { d.bikeUnlock[5] = d.bikeUnlock[6] = false; },
         "bikeUnlock has 5 entries"},
        {"stage state 5",
         [](GraphEdit& e) {
             Object& items = e.Items(e.Member(e.Stage(1, 2), "stageUnlock"));
             e.graph.objects[items.values[7].index].values[0] = Value::Int32(5);
         },
         [](UserData& d) { d.stageUnlockInfo[1][2].stageUnlock[7] = Stage::Lock; },
         "stageUnlock[7] 5"},
        {"wrong key",
         [](GraphEdit& e) {
             // The position in the table decides: a record whose key contradicts it keeps its data
             // and is reported, so the expected profile is unchanged.
             e.graph.objects[e.Member(e.Stage(0, 0), "theme").index].values[0] = Value::Int32(3);
         },
         [](UserData&) {}, "[0][0].theme does not match its position"},
        {"30 stages", [](GraphEdit& e) { e.Member(e.Stage(2, 1), "stageNum") = Value::Int32(30); },
         [](UserData&) {}, "stageNum 30 is not 20"},
        {"four themes",
         [](GraphEdit& e) { e.Member(e.Root("stageUnlockInfo").index, "_size") = Value::Int32(4); },
         [](UserData& d) { d.stageUnlockInfo[4] = UserData::NewStageTable()[4]; }, "has 4 themes"},
        {"null flags",
         [](GraphEdit& e) {
             e.Items(e.Member(e.Stage(3, 0), "stageStar")).values[2] = Value::Null();
         },
         [](UserData& d) { d.stageUnlockInfo[3][0].stageStar[2] = {}; }, "stageStar[2] is null"},
        {"older profile",
         [](GraphEdit& e) {
             // Members go missing from two classes, but the comparison below looks at the first
             // repair, which has to be the one for the root's member.
             e.RemoveMember("UserData", "bikeBoostLevel");
             e.RemoveMember("StageInfo", "stageStar");
         },
         [](UserData& d) {
             d.bikeBoostLevel.fill(0);
             for (auto& row : d.stageUnlockInfo) {
                 for (StageInfo& info : row) {
                     std::fill(info.stageStar.begin(), info.stageStar.end(),
                               StageInfo::StarFlags{});
                 }
             }
         },
         "UserData has no member 'bikeBoostLevel'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphEdit edit;
        c.edit(edit);
        UserData expected = Played(9);
        c.expect(expected);
        const auto result = edit.Decode();
        EXPECT_EQ(result.data, expected);
        ASSERT_FALSE(result.repairs.empty());
        EXPECT_NE(result.repairs[0].find(c.repair), std::string::npos) << result.repairs[0];
    }
}

TEST(ProfileStreamTest, ValuesOfTheWrongKindAreRefused) {
    struct Case {
        const char* name;
        std::function<void(GraphEdit&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"gold as a flag",
         [](GraphEdit& e) {
             // The declared type and the value change together, so the stream agrees with itself
             // and the refusal has to come from the decoder's check of gold.
             auto cls = std::make_shared<NrbfGraph::ClassInfo>(*e.graph.objects[e.graph.root].cls);
             cls->memberTypes[0].primitive = NrbfGraph::PrimitiveType::Boolean;
             e.graph.objects[e.graph.root].cls = cls;
             e.Root("gold") = Value::Bool(true);
         },
         "UserData.gold: is not a whole number"},
        {"size beyond items",
         [](GraphEdit& e) {
             e.Member(e.Member(e.Stage(0, 1), "stageUnlock").index, "_size") = Value::Int32(40);
         },
         "_size 40 does not fit its array of 32"},
        {"list of itself",
         [](GraphEdit& e) {
             // The list's _items refers back to the list, a class record where an array belongs.
             // Checking the kind stops the decoder from following the loop.
             const Value list = e.Root("stageUnlockInfo");
             e.Member(list.index, "_items") = list;
             e.Member(list.index, "_size") = Value::Int32(2);
         },
         "not an array"},
        {"root not UserData",
         [](GraphEdit& e) {
             auto cls = std::make_shared<NrbfGraph::ClassInfo>(*e.graph.objects[e.graph.root].cls);
             cls->name = "Settings";
             e.graph.objects[e.graph.root].cls = cls;
         },
         "the root record is 'Settings', not 'UserData'"},
        {"root an array", [](GraphEdit& e) { e.graph.root = e.Root("bikeUnlock").index; },
         "not a class record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphEdit edit;
        c.edit(edit);
        try {
            edit.Decode();
            // A decode that returns is a failure. An exception of another type is not caught here
            // and fails the test through the framework.
            ADD_FAILURE() << "decoded";
        } catch (const ProfileFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
