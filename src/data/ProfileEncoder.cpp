/*
 * Turns a UserData into an NrbfGraph in one depth-first pass. A parent takes its slot in
 * graph_.objects before its children, so a record or list stands ahead of what it holds, and its
 * values are filled in once the children exist. Values link to other objects by index, while class
 * descriptions come from one shared table that graphs point to. A Builder serves one profile:
 * UserDataRecord writes it, then Finish trims what is left over. Object slots and the per-thread
 * scratch lists are reused, so repeated saves into the same graph need few allocations.
 */
#include "data/ProfileEncoder.h"

#include "data/UserData.h"

namespace {

using BinaryType = NrbfGraph::BinaryType;
using PrimitiveType = NrbfGraph::PrimitiveType;
using MemberType = NrbfGraph::MemberType;
using ClassInfo = NrbfGraph::ClassInfo;
using Object = NrbfGraph::Object;
using Value = NrbfGraph::Value;

const std::string kLib = ProfileEncoder::libraryName;
const std::string kSys = ProfileEncoder::systemLibraryName;
// Built from kLib, so it must stay below it: constants in one file are initialised from top to
// bottom.
const std::string kStageInfoListName =
    "System.Collections.Generic.List`1[[StageInfo, " + kLib + "]]";

MemberType Primitive(PrimitiveType t) {
    return {BinaryType::Primitive, t, "", 0};
}
MemberType PrimitiveArray(PrimitiveType t) {
    return {BinaryType::PrimitiveArray, t, "", 0};
}
MemberType GameClass(std::string name) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), ProfileEncoder::libraryId};
}
MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
}

// names and types run in parallel: entry i of one describes entry i of the other, and the values
// of a record must follow the same order. A system class gets library 0, a game class the id that
// ToGraph registers in the graph's libraries.
std::shared_ptr<const ClassInfo> MakeClass(std::string name, bool system,
                                           std::vector<std::string> names,
                                           std::vector<MemberType> types) {
    auto cls = std::make_shared<ClassInfo>();
    cls->name = std::move(name);
    cls->isSystem = system;
    cls->libraryId = system ? 0 : ProfileEncoder::libraryId;
    cls->memberNames = std::move(names);
    cls->memberTypes = std::move(types);
    return cls;
}

// An enumeration is a game class with a single Int32 member, which is why Enum pushes exactly one
// value.
std::shared_ptr<const ClassInfo> MakeEnum(std::string name) {
    return MakeClass(std::move(name), false, {"value__"}, {Primitive(PrimitiveType::Int32)});
}

// The member order is relied on elsewhere: List pushes array, size, version in this order, and
// ListWithSize overwrites positions 1 and 2.
std::shared_ptr<const ClassInfo> MakeList(std::string name, MemberType items) {
    return MakeClass(
        std::move(name), true, {"_items", "_size", "_version"},
        {std::move(items), Primitive(PrimitiveType::Int32), Primitive(PrimitiveType::Int32)});
}

// Members are initialised in declaration order and some read earlier ones: outerList and userData
// need outerListName, stageInfo needs stageList and starList. Moving one above what it reads would
// use an unconstructed member.
struct Classes {
    // the element types of the lists' arrays, made once: a save copies them into storage it keeps
    MemberType stageElement = GameClass("StageButtonController+Stage");
    MemberType starElement = PrimitiveArray(PrimitiveType::Boolean);
    MemberType stageInfoElement = GameClass("StageInfo");
    MemberType themeListElement = SystemClass(kStageInfoListName);
    std::shared_ptr<const ClassInfo> theme = MakeEnum("UserConfig+GameTheme");
    std::shared_ptr<const ClassInfo> difficulty = MakeEnum("UserConfig+GameDifficulty");
    std::shared_ptr<const ClassInfo> bike = MakeEnum("UserConfig+BikeType");
    std::shared_ptr<const ClassInfo> stage = MakeEnum("StageButtonController+Stage");
    std::string outerListName =
        "System.Collections.Generic.List`1[[" + kStageInfoListName + ", " + kSys + "]]";
    std::shared_ptr<const ClassInfo> outerList =
        MakeList(outerListName, SystemClass(kStageInfoListName + "[]"));
    std::shared_ptr<const ClassInfo> themeList =
        MakeList(kStageInfoListName, GameClass("StageInfo[]"));
    std::shared_ptr<const ClassInfo> stageList =
        MakeList("System.Collections.Generic.List`1[[StageButtonController+Stage, " + kLib + "]]",
                 GameClass("StageButtonController+Stage[]"));
    std::shared_ptr<const ClassInfo> starList =
        MakeList("System.Collections.Generic.List`1[[System.Boolean[], " + kSys + "]]",
                 SystemClass("System.Boolean[][]"));
    // The six names, the six types and the pushes in StageInfoRecord must stay in step. The list
    // types are read from stageList and starList, so the declared name cannot drift from the class
    // the record really refers to.
    std::shared_ptr<const ClassInfo> stageInfo = MakeClass(
        "StageInfo", false,
        {"theme", "difficulty", "stageNum", "stageUnlock", "stageStar", "isPlayAvailable"},
        {GameClass("UserConfig+GameTheme"), GameClass("UserConfig+GameDifficulty"),
         Primitive(PrimitiveType::Int32), SystemClass(stageList->name), SystemClass(starList->name),
         Primitive(PrimitiveType::Boolean)});
    // Fourteen members, in the order in which UserDataRecord pushes their values. A new field
    // needs its name, its type and its push at the same position.
    std::shared_ptr<const ClassInfo> userData = MakeClass(
        "UserData", false,
        {"gold", "cash", "star", "selectedTheme", "selectedDifficultyIndex", "currentBikeType",
         "selectedStageIndex", "isPackageBuy", "bikeUnlock", "bikeEngineLevel", "bikeHandlingLevel",
         "bikeExtraGoldLevel", "bikeBoostLevel", "stageUnlockInfo"},
        {Primitive(PrimitiveType::Int32), Primitive(PrimitiveType::Int32),
         Primitive(PrimitiveType::Int32), GameClass("UserConfig+GameTheme"),
         GameClass("UserConfig+GameDifficulty"), GameClass("UserConfig+BikeType"),
         Primitive(PrimitiveType::Int32), Primitive(PrimitiveType::Boolean),
         PrimitiveArray(PrimitiveType::Boolean), PrimitiveArray(PrimitiveType::Int32),
         PrimitiveArray(PrimitiveType::Int32), PrimitiveArray(PrimitiveType::Int32),
         PrimitiveArray(PrimitiveType::Int32), SystemClass(outerListName)});
};

// Built on the first call and then shared, so records of the same class point to the same
// ClassInfo, in one graph and across graphs.
const Classes& Get() {
    static const Classes classes;
    return classes;
}

// The values of the records being built, kept from one profile to the next with their storage
// (one list per place in the nesting: a record's values are gathered before it is filled).
struct Scratch {
    std::vector<Value> profile, themes, infos, stageInfo, stages, stars;
};

// The number of an object is its position in graph_.objects. New may grow that vector and move its
// elements, so a reference into it holds only until the next New; methods that create children
// keep an index instead.
class Builder {
public:
    Builder(NrbfGraph& graph, Scratch& scratch) : graph_(graph), scratch_(scratch) {}
    /// Drops the objects of an earlier profile that this one did not reuse.
    void Finish() { graph_.objects.resize(count_); }

    // Adds a record of its own for each use, even for equal values, and hands it back as an inline
    // value, where arrays and lists are handed back as references.
    Value Enum(const std::shared_ptr<const ClassInfo>& cls, std::int32_t value) {
        const std::uint32_t index = New(Object::Kind::Class);
        Object& object = graph_.objects[index];
        object.cls = cls;
        object.values.push_back(Value::Int32(value));
        return Value::Inline(index);
    }

    // type, not T, decides how the items are stored, so the caller must pass the one that fits the
    // array.
    template <class T, size_t N>
    Value PrimitiveArrayOf(const std::array<T, N>& items, PrimitiveType type) {
        const std::uint32_t index = New(Object::Kind::PrimitiveArray);
        Object& array = graph_.objects[index];
        array.elementType.binaryType = BinaryType::Primitive;
        array.elementType.primitive = type;
        for (const T& item : items) {
            array.values.push_back(type == PrimitiveType::Boolean
                                       ? Value::Bool(static_cast<bool>(item))
                                       : Value::Int32(static_cast<std::int32_t>(item)));
        }
        return Value::Ref(index);
    }

    // a list: its class record, and the items array padded to the capacity with pad
    Value List(const std::shared_ptr<const ClassInfo>& cls, std::uint8_t arrayType,
               const MemberType& elementType, std::vector<Value>& items, Value pad) {
        // Taken before the padding below, since _size counts only real items: 5 items give size 5
        // and an array of 8.
        const auto size = static_cast<std::int32_t>(items.size());
        // Changes the caller's vector in place. An empty list still gets an array of 4 pads.
        items.resize(ProfileEncoder::Capacity(items.size()), pad);
        // the list is added before its array so the array's elements keep their order
        const std::uint32_t listIndex = New(Object::Kind::Class);
        const std::uint32_t arrayIndex = New(Object::Kind::Array);
        // Fetched only after both New calls, as the second could have moved the objects.
        Object& array = graph_.objects[arrayIndex];
        array.arrayType = arrayType;
        array.elementType = elementType;
        // Copies rather than moves, so that both the scratch list and the reused object keep their
        // storage.
        array.values.assign(items.begin(), items.end());
        Object& list = graph_.objects[listIndex];
        list.cls = cls;
        // the stored form keeps _size in _version
        list.values.push_back(Value::Ref(arrayIndex));
        list.values.push_back(Value::Int32(size));
        list.values.push_back(Value::Int32(size));
        return Value::Ref(listIndex);
    }

    // Gathers the six values in scratch_.stageInfo while the children are added to the graph, then
    // copies them into the record reserved at the start.
    Value StageInfoRecord(const StageInfo& info) {
        const Classes& c = Get();
        const std::uint32_t index = New(Object::Kind::Class);
        graph_.objects[index].cls = c.stageInfo;
        std::vector<Value>& values = scratch_.stageInfo;
        values.clear();
        values.push_back(Enum(c.theme, static_cast<std::int32_t>(info.theme)));
        values.push_back(Enum(c.difficulty, static_cast<std::int32_t>(info.difficulty)));
        values.push_back(Value::Int32(info.stageNum));
        std::vector<Value>& stages = scratch_.stages;
        stages.clear();
        for (Stage s : info.stageUnlock) {
            stages.push_back(Enum(c.stage, static_cast<std::int32_t>(s)));
        }
        const size_t stageCount = stages.size();
        // Spare places hold enumeration records, not nulls, so each needs an object of its own and
        // List's single pad value would not do. 20 stages give a capacity of 32 and so 12 extra
        // records.
        for (size_t i = stageCount; i < ProfileEncoder::Capacity(stageCount); ++i) {
            stages.push_back(Enum(c.stage, 0));  // capacity beyond _size: enumeration value 0
        }
        values.push_back(ListWithSize(c.stageList, 0, c.stageElement, stages, stageCount));
        std::vector<Value>& stars = scratch_.stars;
        stars.clear();
        for (const auto& flags : info.stageStar) {
            stars.push_back(PrimitiveArrayOf(flags, PrimitiveType::Boolean));
        }
        // The only list passing 1 as array type: its elements are themselves arrays. Its spare
        // places are null.
        values.push_back(List(c.starList, 1, c.starElement, stars, Value::Null()));
        values.push_back(Value::Bool(info.isPlayAvailable));
        // Looked up again by index, because the calls above may have moved the record.
        graph_.objects[index].values.assign(values.begin(), values.end());
        return Value::Ref(index);
    }

    // Writes the whole profile. Its record is the first object a new Builder makes, so the root
    // gets index 0.
    Value UserDataRecord(const UserData& data) {
        const Classes& c = Get();
        const std::uint32_t index = New(Object::Kind::Class);
        graph_.objects[index].cls = c.userData;
        graph_.root = index;
        std::vector<Value>& values = scratch_.profile;
        values.clear();
        values.push_back(Value::Int32(data.gold));
        values.push_back(Value::Int32(data.cash));
        values.push_back(Value::Int32(data.star));
        values.push_back(Enum(c.theme, static_cast<std::int32_t>(data.selectedTheme)));
        values.push_back(
            Enum(c.difficulty, static_cast<std::int32_t>(data.selectedDifficultyIndex)));
        values.push_back(Enum(c.bike, static_cast<std::int32_t>(data.currentBikeType)));
        values.push_back(Value::Int32(data.selectedStageIndex));
        values.push_back(Value::Bool(data.isPackageBuy));
        values.push_back(PrimitiveArrayOf(data.bikeUnlock, PrimitiveType::Boolean));
        values.push_back(PrimitiveArrayOf(data.bikeEngineLevel, PrimitiveType::Int32));
        values.push_back(PrimitiveArrayOf(data.bikeHandlingLevel, PrimitiveType::Int32));
        values.push_back(PrimitiveArrayOf(data.bikeExtraGoldLevel, PrimitiveType::Int32));
        values.push_back(PrimitiveArrayOf(data.bikeBoostLevel, PrimitiveType::Int32));
        std::vector<Value>& themes = scratch_.themes;
        themes.clear();
        for (const auto& difficulties : data.stageUnlockInfo) {
            // One vector serves each theme in turn. That works because List has copied the items
            // before the next theme clears it. With 3 difficulties the array has 4 places, the
            // last one null.
            std::vector<Value>& infos = scratch_.infos;
            infos.clear();
            for (const StageInfo& info : difficulties) {
                infos.push_back(StageInfoRecord(info));
            }
            themes.push_back(List(c.themeList, 0, c.stageInfoElement, infos, Value::Null()));
        }
        values.push_back(List(c.outerList, 0, c.themeListElement, themes, Value::Null()));
        graph_.objects[index].values.assign(values.begin(), values.end());
        return Value::Ref(index);
    }

private:
    // the next object, reused from an earlier profile's graph with its storage when there is one
    std::uint32_t New(Object::Kind kind) {
        // Slots below the old size are recycled; the graph grows only when this profile needs more
        // objects than it already holds.
        if (count_ == graph_.objects.size()) {
            graph_.objects.emplace_back();
        }
        // A recycled slot still carries its former contents, so each field set here must be reset,
        // or an old class or array type would leak into the new object. A field added to Object
        // needs its reset here too.
        Object& o = graph_.objects[count_];
        o.kind = kind;
        o.id = 0;
        o.cls.reset();
        o.arrayType = 0;
        o.elementType.binaryType = BinaryType::Object;  // as a new MemberType, storage kept
        o.elementType.primitive = PrimitiveType::None;
        o.elementType.className.clear();
        o.elementType.libraryId = 0;
        o.values.clear();
        o.textIndex = 0;
        return static_cast<std::uint32_t>(count_++);
    }

    // as List, for items already padded to their capacity
    Value ListWithSize(const std::shared_ptr<const ClassInfo>& cls, std::uint8_t arrayType,
                       const MemberType& elementType, std::vector<Value>& items, size_t size) {
        // List takes the padded count for the size, so both numbers are corrected afterwards: for
        // 20 stages it writes 32, and the lines below put 20. Its own padding adds nothing, since
        // the capacity of 32 is 32.
        Value list = List(cls, arrayType, elementType, items, Value::Null());
        auto& members = graph_.objects[list.index].values;
        members[1] = members[2] = Value::Int32(static_cast<std::int32_t>(size));
        return list;
    }

    NrbfGraph& graph_;
    Scratch& scratch_;
    // Objects used so far, which is also the index of the next one.
    size_t count_ = 0;
};

}  // namespace

// The smallest of 4, 8, 16, … that holds size: 0 and 4 give 4, 5 gives 8, 20 gives 32.
size_t ProfileEncoder::Capacity(size_t size) {
    size_t capacity = 4;
    while (capacity < size) {
        capacity *= 2;
    }
    return capacity;
}

NrbfGraph ProfileEncoder::ToGraph(const UserData& data) {
    NrbfGraph graph;
    // Only spares reallocations while the graph grows; it is not a limit.
    graph.objects.reserve(1024);  // a profile has about 800 objects
    ToGraph(data, graph);
    return graph;
}

void ProfileEncoder::ToGraph(const UserData& data, NrbfGraph& into) {
    into.strings.clear();
    // The size is tested first, so begin() is read only when there is an entry.
    if (into.libraries.size() != 1 || into.libraries.begin()->first != libraryId ||
        into.libraries.begin()->second != libraryName) {
        into.libraries.clear();  // a graph reused from the last profile keeps its one library
        into.libraries[libraryId] = libraryName;
    }
    // One per thread, so saves on different threads don't share these lists, and their storage
    // lasts from call to call.
    thread_local Scratch scratch;
    Builder builder(into, scratch);
    builder.UserDataRecord(data);
    // Must follow the build. If the earlier profile had 800 objects and this one 780, the last 20
    // would otherwise remain in the graph.
    builder.Finish();
}
