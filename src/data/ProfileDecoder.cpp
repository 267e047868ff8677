#include "data/ProfileDecoder.h"

#include <limits>

#include "data/NrbfReader.h"
#include "data/ProfileFormatError.h"

namespace {

using Object = NrbfGraph::Object;
using Value = NrbfGraph::Value;
using PrimitiveType = NrbfGraph::PrimitiveType;

constexpr int kStages = UserConfig::stageCountPerLevel;

class Decoder {
public:
    Decoder(const NrbfGraph& graph, std::vector<std::string>& repairs)
        : graph_(graph), repairs_(repairs) {}

    UserData Run() {
        if (graph_.root >= graph_.objects.size()) {
            throw ProfileFormatError("the graph has no root");
        }
        const Object& root = graph_.objects[graph_.root];
        if (graph_.ClassName(root) != "UserData") {
            const std::string_view name = graph_.ClassName(root);
            throw ProfileFormatError("the root record is " +
                                     (name.empty() ? std::string("not a class record")
                                                   : "'" + std::string(name) + "'") +
                                     ", not 'UserData'");
        }
        UserData d = UserData::NewPlayer();
        Int(root, "gold", d.gold, "UserData");
        Int(root, "cash", d.cash, "UserData");
        Int(root, "star", d.star, "UserData");
        EnumField(root, "selectedTheme", d.selectedTheme, UserConfig::themeCount, "UserData");
        EnumField(root, "selectedDifficultyIndex", d.selectedDifficultyIndex,
                  UserConfig::difficultyCount, "UserData");
        EnumField(root, "currentBikeType", d.currentBikeType, UserConfig::bikeCount, "UserData");
        if (Int(root, "selectedStageIndex", d.selectedStageIndex, "UserData") &&
            (d.selectedStageIndex < 0 || d.selectedStageIndex >= kStages)) {
            Repair("UserData.selectedStageIndex " + std::to_string(d.selectedStageIndex) +
                   " is out of range; using 0");
            d.selectedStageIndex = 0;
        }
        Bool(root, "isPackageBuy", d.isPackageBuy, "UserData");
        BoolArray(root, "bikeUnlock", d.bikeUnlock);
        LevelArray(root, "bikeEngineLevel", d.bikeEngineLevel);
        LevelArray(root, "bikeHandlingLevel", d.bikeHandlingLevel);
        LevelArray(root, "bikeExtraGoldLevel", d.bikeExtraGoldLevel);
        LevelArray(root, "bikeBoostLevel", d.bikeBoostLevel);
        Stages(root, d.stageUnlockInfo);
        return d;
    }

private:
    void Repair(std::string line) {
        const size_t max = ProfileDecoder::maxRepairLines;
        if (++repairCount_ < max) {
            repairs_.push_back(std::move(line));
            return;
        }
        if (repairs_.size() < max) {
            repairs_.emplace_back();
        }
        repairs_.back() = "... and " + std::to_string(repairCount_ - (max - 1)) + " more repairs";
    }

    [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
        throw ProfileFormatError(where + ": " + what);
    }

    const Value* Member(const Object& object, std::string_view name, const std::string& where) {
        const int i = object.cls->Find(name);
        if (i < 0) {
            Repair(where + " has no member '" + std::string(name) +
                   "' (an older profile); using the new-player value");
            return nullptr;
        }
        return &object.values[static_cast<size_t>(i)];
    }

    // nullptr for a null
    const Object* Deref(const Value& v, const std::string& where) {
        if (v.isNull()) {
            return nullptr;
        }
        if (!v.isObject()) {
            Fail(where, "a primitive value stands where an object belongs");
        }
        return &graph_.objects.at(v.index);
    }

    const Object& ClassObject(const Value& v, const std::string& where) {
        const Object* object = Deref(v, where);
        if (object == nullptr || object->kind != Object::Kind::Class) {
            Fail(where, object == nullptr ? "is null" : "is not a class record");
        }
        return *object;
    }

    static std::int32_t ToInt32(const Value& v, const std::string& where) {
        if (!v.isInteger()) {
            Fail(where, "is not a whole number");
        }
        const bool negativeUnsigned = v.primitive == PrimitiveType::UInt64 && v.integer < 0;
        if (negativeUnsigned || v.integer < std::numeric_limits<std::int32_t>::min() ||
            v.integer > std::numeric_limits<std::int32_t>::max()) {
            Fail(where, "does not fit in 32 bits");
        }
        return static_cast<std::int32_t>(v.integer);
    }

    static bool ToBool(const Value& v, const std::string& where) {
        if (v.kind != Value::Kind::Primitive || v.primitive != PrimitiveType::Boolean) {
            Fail(where, "is not true or false");
        }
        return v.integer != 0;
    }

    // an enumeration: a record with "value__", or a plain number
    std::int32_t EnumValue(const Value& v, const std::string& where) {
        if (v.kind == Value::Kind::Primitive) {
            return ToInt32(v, where);
        }
        const Object& object = ClassObject(v, where);
        const int i = object.cls->Find("value__");
        if (i < 0) {
            Fail(where, "is not an enumeration record");
        }
        return ToInt32(object.values[static_cast<size_t>(i)], where);
    }

    // the elements of an array, or the first _size elements of a list
    std::vector<const Value*> Elements(const Value& v, const std::string& where) {
        const Object* object = Deref(v, where);
        if (object == nullptr) {
            Fail(where, "is null");
        }
        const Object* array = object;
        size_t count = 0;
        if (object->kind == Object::Kind::Class) {
            const int itemsAt = object->cls->Find("_items");
            const int sizeAt = object->cls->Find("_size");
            if (itemsAt < 0 || sizeAt < 0) {
                Fail(where, "is neither an array nor a list");
            }
            const std::int32_t size =
                ToInt32(object->values[static_cast<size_t>(sizeAt)], where + "._size");
            array = Deref(object->values[static_cast<size_t>(itemsAt)], where + "._items");
            const size_t length = array != nullptr ? array->values.size() : 0;
            if (size < 0 || static_cast<size_t>(size) > length) {
                Fail(where, "_size " + std::to_string(size) + " does not fit its array of " +
                                std::to_string(length));
            }
            count = static_cast<size_t>(size);
        } else {
            count = object->values.size();
        }
        if (count > 0 && array->kind != Object::Kind::Array &&
            array->kind != Object::Kind::PrimitiveArray) {
            Fail(where, "the list's items are not an array");
        }
        std::vector<const Value*> out;
        out.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            out.push_back(&array->values[i]);
        }
        return out;
    }

    bool Int(const Object& object, std::string_view name, std::int32_t& out,
             const std::string& where) {
        const Value* v = Member(object, name, where);
        if (v != nullptr) {
            out = ToInt32(*v, where + "." + std::string(name));
        }
        return v != nullptr;
    }

    void Bool(const Object& object, std::string_view name, bool& out, const std::string& where) {
        if (const Value* v = Member(object, name, where)) {
            out = ToBool(*v, where + "." + std::string(name));
        }
    }

    template <class E>
    void EnumField(const Object& object, std::string_view name, E& out, int count,
                   const std::string& where) {
        const Value* v = Member(object, name, where);
        if (v == nullptr) {
            return;
        }
        const std::string field = where + "." + std::string(name);
        const std::int32_t value = EnumValue(*v, field);
        if (value < 0 || value >= count) {
            Repair(field + " " + std::to_string(value) + " is out of range; using " +
                   std::to_string(static_cast<int>(out)));
            return;
        }
        out = static_cast<E>(value);
    }

    void BoolArray(const Object& root, std::string_view name, UserData::ByBike<bool>& out) {
        const Value* v = Member(root, name, "UserData");
        const std::string field = "UserData." + std::string(name);
        if (v == nullptr) {
            return;
        }
        const auto items = Elements(*v, field);
        if (items.size() != out.size()) {
            Repair(field + " has " + std::to_string(items.size()) + " entries instead of " +
                   std::to_string(out.size()) + "; the rest take new-player values");
        }
        for (size_t i = 0; i < items.size() && i < out.size(); ++i) {
            out[i] = ToBool(*items[i], field + "[" + std::to_string(i) + "]");
        }
    }

    void LevelArray(const Object& root, std::string_view name, UserData::ByBike<std::int32_t>& out) {
        const Value* v = Member(root, name, "UserData");
        const std::string field = "UserData." + std::string(name);
        if (v == nullptr) {
            return;
        }
        const auto items = Elements(*v, field);
        if (items.size() != out.size()) {
            Repair(field + " has " + std::to_string(items.size()) + " entries instead of " +
                   std::to_string(out.size()) + "; the rest take new-player values");
        }
        for (size_t i = 0; i < items.size() && i < out.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            const std::int32_t level = ToInt32(*items[i], at);
            if (level < 0 || level > UserConfig::maxLevel) {
                Repair(at + " " + std::to_string(level) + " is out of range; using 0");
                continue;
            }
            out[i] = level;
        }
    }

    void Stages(const Object& root, UserData::StageTable& table) {
        const Value* v = Member(root, "stageUnlockInfo", "UserData");
        if (v == nullptr) {
            return;
        }
        const auto themes = Elements(*v, "UserData.stageUnlockInfo");
        if (themes.size() != table.size()) {
            Repair("UserData.stageUnlockInfo has " + std::to_string(themes.size()) +
                   " themes instead of " + std::to_string(table.size()) +
                   "; missing ones take new-player values, extra ones are dropped");
        }
        for (size_t t = 0; t < themes.size() && t < table.size(); ++t) {
            const std::string where = "UserData.stageUnlockInfo[" + std::to_string(t) + "]";
            if (themes[t]->isNull()) {
                Repair(where + " is null; using new-player values");
                continue;
            }
            const auto difficulties = Elements(*themes[t], where);
            if (difficulties.size() != table[t].size()) {
                Repair(where + " has " + std::to_string(difficulties.size()) +
                       " difficulties instead of " + std::to_string(table[t].size()) +
                       "; missing ones take new-player values, extra ones are dropped");
            }
            for (size_t d = 0; d < difficulties.size() && d < table[t].size(); ++d) {
                const std::string at = where + "[" + std::to_string(d) + "]";
                if (difficulties[d]->isNull()) {
                    Repair(at + " is null; using new-player values");
                    continue;
                }
                StageRecord(ClassObject(*difficulties[d], at), at, table[t][d]);
            }
        }
    }

    // info holds the new-player values of its position and keeps its theme and difficulty
    void StageRecord(const Object& object, const std::string& where, StageInfo& info) {
        const StageInfo fresh = info;
        const Value* theme = Member(object, "theme", where);
        if (theme != nullptr && EnumValue(*theme, where + ".theme") != static_cast<int>(info.theme)) {
            Repair(where + ".theme does not match its position; using " +
                   std::to_string(static_cast<int>(info.theme)));
        }
        const Value* difficulty = Member(object, "difficulty", where);
        if (difficulty != nullptr && EnumValue(*difficulty, where + ".difficulty") !=
                                         static_cast<int>(info.difficulty)) {
            Repair(where + ".difficulty does not match its position; using " +
                   std::to_string(static_cast<int>(info.difficulty)));
        }
        std::int32_t stageNum = info.stageNum;
        if (Int(object, "stageNum", stageNum, where) && stageNum != kStages) {
            Repair(where + ".stageNum " + std::to_string(stageNum) + " is not " +
                   std::to_string(kStages) + "; using " + std::to_string(kStages));
        }
        if (const Value* v = Member(object, "stageUnlock", where)) {
            const auto states = Elements(*v, where + ".stageUnlock");
            if (states.size() != info.stageUnlock.size()) {
                Repair(where + ".stageUnlock has " + std::to_string(states.size()) +
                       " stages; the others take new-player values");
            }
            for (size_t i = 0; i < states.size() && i < info.stageUnlock.size(); ++i) {
                const std::string at = where + ".stageUnlock[" + std::to_string(i) + "]";
                const std::int32_t state = EnumValue(*states[i], at);
                if (state < 0 || state > static_cast<int>(Stage::Clear)) {
                    Repair(at + " " + std::to_string(state) + " is out of range; using " +
                           std::to_string(static_cast<int>(fresh.stageUnlock[i])));
                    continue;
                }
                info.stageUnlock[i] = static_cast<Stage>(state);
            }
        }
        if (const Value* v = Member(object, "stageStar", where)) {
            const auto stars = Elements(*v, where + ".stageStar");
            if (stars.size() != info.stageStar.size()) {
                Repair(where + ".stageStar has " + std::to_string(stars.size()) +
                       " stages; the others take new-player values");
            }
            for (size_t i = 0; i < stars.size() && i < info.stageStar.size(); ++i) {
                const std::string at = where + ".stageStar[" + std::to_string(i) + "]";
                if (stars[i]->isNull()) {
                    Repair(at + " is null; using three false flags");
                    continue;
                }
                const auto flags = Elements(*stars[i], at);
                if (flags.size() != info.stageStar[i].size()) {
                    Repair(at + " has " + std::to_string(flags.size()) +
                           " flags instead of 3; the others are false");
                }
                for (size_t f = 0; f < flags.size() && f < info.stageStar[i].size(); ++f) {
                    info.stageStar[i][f] = ToBool(*flags[f], at + "[" + std::to_string(f) + "]");
                }
            }
        }
        Bool(object, "isPlayAvailable", info.isPlayAvailable, where);
    }

    const NrbfGraph& graph_;
    std::vector<std::string>& repairs_;
    size_t repairCount_ = 0;
};

}  // namespace

ProfileDecoder::Result ProfileDecoder::FromGraph(const NrbfGraph& graph) {
    Result result;
    result.data = Decoder(graph, result.repairs).Run();
    return result;
}

ProfileDecoder::Result ProfileDecoder::Decode(std::span<const std::uint8_t> bytes) {
    return FromGraph(NrbfReader::Read(bytes));
}
