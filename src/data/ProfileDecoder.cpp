/*
 * Turns a stored object graph into a UserData. Decode reads the bytes into a graph and FromGraph
 * runs a Decoder over it, which starts from a new player's data and overwrites each field it
 * finds. Trouble is handled in two ways: a missing member, a number out of range or a list of the
 * wrong length adds a repair line and decoding goes on, while a value of the wrong shape throws
 * ProfileFormatError and gives no result. Member, Deref and Elements do the walking through the
 * graph, and a Path goes along to say where a message belongs.
 */
#include "data/ProfileDecoder.h"

#include <limits>

#include "data/NrbfReader.h"
#include "data/ProfileFormatError.h"

namespace {

using Object = NrbfGraph::Object;
using Value = NrbfGraph::Value;
using PrimitiveType = NrbfGraph::PrimitiveType;

constexpr int kStages = UserConfig::stageCountPerLevel;

// where a value sits ("UserData.stageUnlockInfo[2][1].stageUnlock[7]"), put
// into words only when a message needs it
class Path {
public:
    // The name is kept as a view, so the text passed in must outlive the Path; the callers here
    // use literals.
    explicit Path(std::string_view root) : name_(root) {}
    // Keeps a pointer to the parent, not a copy, so a Path must not outlive the one it was built
    // from. They are made on the stack as the decoder descends; a temporary passed as an argument
    // lasts until the call returns.
    Path(const Path& parent, std::string_view member) : parent_(&parent), name_(member) {}
    Path(const Path& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    // Builds the parent's text first and then adds its own part: root "UserData", member
    // "bikeUnlock" and index 3 give "UserData.bikeUnlock[3]". Nothing is allocated for a path
    // until this is called.
    std::string Text() const {
        std::string text = parent_ != nullptr ? parent_->Text() : std::string();
        if (isIndex_) {
            return text + "[" + std::to_string(index_) + "]";
        }
        return (parent_ != nullptr ? text + "." : text) + std::string(name_);
    }

private:
    const Path* parent_ = nullptr;
    std::string_view name_;
    size_t index_ = 0;
    // A flag of its own, because index 0 is a real position and could not mark a member name.
    bool isIndex_ = false;
};

class Decoder {
public:
    Decoder(const NrbfGraph& graph, std::vector<std::string>& repairs)
        : graph_(graph), repairs_(repairs) {}

    UserData Run() {
        if (graph_.root >= graph_.objects.size()) {
            throw ProfileFormatError("the graph has no root");
        }
        const Object& root = graph_.objects[graph_.root];
        // Also protects what follows: Member goes through object.cls without testing it, so a root
        // that is not a class record has to be turned away here.
        if (graph_.ClassName(root) != "UserData") {
            const std::string_view name = graph_.ClassName(root);
            std::string what = "the root record is ";
            if (name.empty()) {
                what += "not a class record";
            } else {
                what.append("'").append(name).append("'");
            }
            throw ProfileFormatError(what + ", not 'UserData'");
        }
        // Fields that are missing or turned down keep these values, so the readers below only
        // write to d when they have something to put there.
        UserData d = UserData::NewPlayer();
        const Path top("UserData");
        Int(root, "gold", d.gold, top);
        Int(root, "cash", d.cash, top);
        Int(root, "star", d.star, top);
        EnumField(root, "selectedTheme", d.selectedTheme, UserConfig::themeCount, top);
        EnumField(root, "selectedDifficultyIndex", d.selectedDifficultyIndex,
                  UserConfig::difficultyCount, top);
        EnumField(root, "currentBikeType", d.currentBikeType, UserConfig::bikeCount, top);
        // Int has already stored the number when the range is tested, so a bad one must be
        // overwritten. When the member is missing Int returns false, and the new-player value
        // stands without a second repair line.
        if (Int(root, "selectedStageIndex", d.selectedStageIndex, top) &&
            (d.selectedStageIndex < 0 || d.selectedStageIndex >= kStages)) {
            Repair("UserData.selectedStageIndex " + std::to_string(d.selectedStageIndex) +
                   " is out of range; using 0");
            d.selectedStageIndex = 0;
        }
        Bool(root, "isPackageBuy", d.isPackageBuy, top);
        BoolArray(root, "bikeUnlock", d.bikeUnlock, top);
        LevelArray(root, "bikeEngineLevel", d.bikeEngineLevel, top);
        LevelArray(root, "bikeHandlingLevel", d.bikeHandlingLevel, top);
        LevelArray(root, "bikeExtraGoldLevel", d.bikeExtraGoldLevel, top);
        LevelArray(root, "bikeBoostLevel", d.bikeBoostLevel, top);
        Stages(root, d.stageUnlockInfo, top);
        return d;
    }

private:
    // Keeps the list within maxRepairLines by giving its last place to a running total. With a
    // limit of 3, the first two repairs get a line each, the third adds "... and 1 more repairs",
    // and the fourth rewrites that line to say 2. A badly damaged profile thus cannot grow the
    // list without end.
    void Repair(std::string line) {
        const size_t max = ProfileDecoder::maxRepairLines;
        if (++repairCount_ < max) {
            repairs_.push_back(std::move(line));
            return;
        }
        // The place for the total is added once; later repairs find the list full and only rewrite
        // its last entry.
        if (repairs_.size() < max) {
            repairs_.emplace_back();
        }
        repairs_.back() = "... and " + std::to_string(repairCount_ - (max - 1)) + " more repairs";
    }

    [[noreturn]] static void Fail(const Path& where, const std::string& what) {
        throw ProfileFormatError(where.Text() + ": " + what);
    }

    // Returns nullptr only when the class has no such member. A member that is there but holds a
    // null comes back as a Value, and the caller decides what that means. The position in the
    // class's list is used directly on object.values, so the two must run parallel. The pointer
    // leads into the graph and lasts as long as it is left unchanged.
    const Value* Member(const Object& object, std::string_view name, const Path& where) {
        const int i = object.cls->Find(name);
        if (i < 0) {
            Repair(where.Text() + " has no member '" + std::string(name) +
                   "' (an older profile); using the new-player value");
            return nullptr;
        }
        return &object.values[static_cast<size_t>(i)];
    }

    // nullptr for a null
    const Object* Deref(const Value& v, const Path& where) {
        // Null is handed back and not refused, because some callers accept it: Elements allows a
        // list without an item array when its size is 0.
        if (v.isNull()) {
            return nullptr;
        }
        if (!v.isObject()) {
            Fail(where, "a primitive value stands where an object belongs");
        }
        // Inline and referenced objects look the same from here: either way the value holds an
        // index into the graph's objects.
        return &graph_.objects.at(v.index);
    }

    // For places where a record is required: null and other kinds of object both throw, so callers
    // can use object.cls straight away.
    const Object& ClassObject(const Value& v, const Path& where) {
        const Object* object = Deref(v, where);
        if (object == nullptr || object->kind != Object::Kind::Class) {
            Fail(where, object == nullptr ? "is null" : "is not a class record");
        }
        return *object;
    }

    static std::int32_t ToInt32(const Value& v, const Path& where) {
        if (!v.isInteger()) {
            Fail(where, "is not a whole number");
        }
        // An unsigned 64-bit number sits in a signed field, so one of 2^63 or more shows up as
        // negative. Without this test the largest of them would read as -1 and pass the range
        // check below.
        const bool negativeUnsigned = v.primitive == PrimitiveType::UInt64 && v.integer < 0;
        if (negativeUnsigned || v.integer < std::numeric_limits<std::int32_t>::min() ||
            v.integer > std::numeric_limits<std::int32_t>::max()) {
            Fail(where, "does not fit in 32 bits");
        }
        return static_cast<std::int32_t>(v.integer);
    }

    static bool ToBool(const Value& v, const Path& where) {
        // Strict about the type: a 0 or 1 stored as a number is refused, not converted.
        if (v.kind != Value::Kind::Primitive || v.primitive != PrimitiveType::Boolean) {
            Fail(where, "is not true or false");
        }
        return v.integer != 0;
    }

    // an enumeration: a record with "value__", or a plain number
    std::int32_t EnumValue(const Value& v, const Path& where) {
        // The plain form is what an array of numbers or a primitive member gives; the record form
        // is how .NET stores an enumeration value, with the number in its one field. Null is
        // neither, and ClassObject throws for it.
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
    std::vector<const Value*> Elements(const Value& v, const Path& where) {
        // A .NET list is stored as a class record whose _items array may be longer than the list.
        // With _size 5 and 8 slots in _items, only the first 5 are returned and the spare slots
        // are never looked at. The pointers lead into the graph, so the result must be used before
        // the graph changes.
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
                ToInt32(object->values[static_cast<size_t>(sizeAt)], Path(where, "_size"));
            array = Deref(object->values[static_cast<size_t>(itemsAt)], Path(where, "_items"));
            // A list without an item array counts as length 0, so it is accepted only when _size
            // is 0 as well.
            const size_t length = array != nullptr ? array->values.size() : 0;
            // The sign is tested first; cast to size_t, a negative size would turn into a huge
            // one.
            if (size < 0 || static_cast<size_t>(size) > length) {
                Fail(where, "_size " + std::to_string(size) + " does not fit its array of " +
                                std::to_string(length));
            }
            count = static_cast<size_t>(size);
        } else {
            count = object->values.size();
        }
        // The count is tested before array is touched: array may be null here, but then count is 0
        // and the rest of the condition is skipped.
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

    // The result tells whether the member was there, not whether its value is sensible; a number
    // that is not whole or too wide throws. When the member is missing, out keeps what it held.
    bool Int(const Object& object, std::string_view name, std::int32_t& out, const Path& where) {
        const Value* v = Member(object, name, where);
        if (v != nullptr) {
            out = ToInt32(*v, Path(where, name));
        }
        return v != nullptr;
    }

    void Bool(const Object& object, std::string_view name, bool& out, const Path& where) {
        if (const Value* v = Member(object, name, where)) {
            out = ToBool(*v, Path(where, name));
        }
    }

    template <class E>
    void EnumField(const Object& object, std::string_view name, E& out, int count,
                   const Path& where) {
        const Value* v = Member(object, name, where);
        if (v == nullptr) {
            return;
        }
        const Path field(where, name);
        // A value of the wrong shape throws in here; only a readable number outside 0 to count - 1
        // is treated as a repair.
        const std::int32_t value = EnumValue(*v, field);
        if (value < 0 || value >= count) {
            // out has not been written yet, so the message names the value that stays in use.
            Repair(field.Text() + " " + std::to_string(value) + " is out of range; using " +
                   std::to_string(static_cast<int>(out)));
            return;
        }
        out = static_cast<E>(value);
    }

    // the entries of an array member, with a repair line when there are not 7
    std::vector<const Value*> ByBike(const Object& root, std::string_view name, const Path& field,
                                     const Path& where, bool& present) {
        const Value* v = Member(root, name, where);
        present = v != nullptr;
        if (v == nullptr) {
            return {};
        }
        // A list of the wrong length is noted but still returned, so the entries it does have are
        // not lost. With 5 entries for 7 bikes, bikes 0 to 4 are read and 5 and 6 keep their
        // new-player values.
        auto items = Elements(*v, field);
        if (items.size() != static_cast<size_t>(UserConfig::bikeCount)) {
            Repair(field.Text() + " has " + std::to_string(items.size()) + " entries instead of " +
                   std::to_string(UserConfig::bikeCount) + "; the rest take new-player values");
        }
        return items;
    }

    void BoolArray(const Object& root, std::string_view name, UserData::ByBike<bool>& out,
                   const Path& where) {
        const Path field(where, name);
        bool present = false;
        const auto items = ByBike(root, name, field, where, present);
        // Stops at the shorter of the two, so a short list leaves the tail of out alone and a long
        // one cannot write past its end. A missing member gives an empty list and the loop does
        // not run.
        for (size_t i = 0; i < items.size() && i < out.size(); ++i) {
            out[i] = ToBool(*items[i], Path(field, i));
        }
    }

    void LevelArray(const Object& root, std::string_view name, UserData::ByBike<std::int32_t>& out,
                    const Path& where) {
        const Path field(where, name);
        bool present = false;
        const auto items = ByBike(root, name, field, where, present);
        for (size_t i = 0; i < items.size() && i < out.size(); ++i) {
            const Path at(field, i);
            const std::int32_t level = ToInt32(*items[i], at);
            // maxLevel itself is a valid level, unlike the counts used for enumerations, which are
            // one past the last valid number.
            if (level < 0 || level > UserConfig::maxLevel) {
                Repair(at.Text() + " " + std::to_string(level) + " is out of range; using 0");
                continue;
            }
            out[i] = level;
        }
    }

    // Goes down two levels of lists, theme and then difficulty, to one record per pair. The
    // position in the lists picks the entry of the table; the theme and difficulty stored in the
    // record are only compared with it.
    void Stages(const Object& root, UserData::StageTable& table, const Path& where) {
        const Value* v = Member(root, "stageUnlockInfo", where);
        if (v == nullptr) {
            return;
        }
        const Path field(where, "stageUnlockInfo");
        const auto themes = Elements(*v, field);
        if (themes.size() != table.size()) {
            Repair(field.Text() + " has " + std::to_string(themes.size()) + " themes instead of " +
                   std::to_string(table.size()) +
                   "; missing ones take new-player values, extra ones are dropped");
        }
        for (size_t t = 0; t < themes.size() && t < table.size(); ++t) {
            const Path row(field, t);
            // Elements would throw on a null, so it is caught first: one empty theme costs a
            // repair line and not the whole profile. Its difficulties all keep their new-player
            // values.
            if (themes[t]->isNull()) {
                Repair(row.Text() + " is null; using new-player values");
                continue;
            }
            const auto difficulties = Elements(*themes[t], row);
            if (difficulties.size() != table[t].size()) {
                Repair(row.Text() + " has " + std::to_string(difficulties.size()) +
                       " difficulties instead of " + std::to_string(table[t].size()) +
                       "; missing ones take new-player values, extra ones are dropped");
            }
            for (size_t d = 0; d < difficulties.size() && d < table[t].size(); ++d) {
                const Path at(row, d);
                // Same rule one level down; anything else that is not a class record does throw,
                // in ClassObject.
                if (difficulties[d]->isNull()) {
                    Repair(at.Text() + " is null; using new-player values");
                    continue;
                }
                StageRecord(ClassObject(*difficulties[d], at), at, table[t][d]);
            }
        }
    }

    // info holds the new-player values of its position and keeps its theme and difficulty
    void StageRecord(const Object& object, const Path& where, StageInfo& info) {
        // A copy taken before the loops below write to info, so that a repair line can name the
        // new-player state of a stage.
        const StageInfo fresh = info;
        const Value* theme = Member(object, "theme", where);
        if (theme != nullptr &&
            EnumValue(*theme, Path(where, "theme")) != static_cast<int>(info.theme)) {
            Repair(where.Text() + ".theme does not match its position; using " +
                   std::to_string(static_cast<int>(info.theme)));
        }
        const Value* difficulty = Member(object, "difficulty", where);
        if (difficulty != nullptr && EnumValue(*difficulty, Path(where, "difficulty")) !=
                                         static_cast<int>(info.difficulty)) {
            Repair(where.Text() + ".difficulty does not match its position; using " +
                   std::to_string(static_cast<int>(info.difficulty)));
        }
        // Read into a local so that a stored number that differs from kStages gets a repair line
        // but never reaches info. The check runs only when the member exists; Member has already
        // reported a missing one.
        std::int32_t stageNum = info.stageNum;
        if (Int(object, "stageNum", stageNum, where) && stageNum != kStages) {
            Repair(where.Text() + ".stageNum " + std::to_string(stageNum) + " is not " +
                   std::to_string(kStages) + "; using " + std::to_string(kStages));
        }
        if (const Value* v = Member(object, "stageUnlock", where)) {
            const Path field(where, "stageUnlock");
            const auto states = Elements(*v, field);
            // Only noted: the loop below copies as many stages as both sides have and leaves the
            // others as they were.
            if (states.size() != info.stageUnlock.size()) {
                Repair(field.Text() + " has " + std::to_string(states.size()) +
                       " stages; the others take new-player values");
            }
            for (size_t i = 0; i < states.size() && i < info.stageUnlock.size(); ++i) {
                const Path at(field, i);
                const std::int32_t state = EnumValue(*states[i], at);
                // Stage::Clear is the highest number accepted, so a state added after it would be
                // turned down here until this limit moves.
                if (state < 0 || state > static_cast<int>(Stage::Clear)) {
                    Repair(at.Text() + " " + std::to_string(state) + " is out of range; using " +
                           std::to_string(static_cast<int>(fresh.stageUnlock[i])));
                    continue;
                }
                info.stageUnlock[i] = static_cast<Stage>(state);
            }
        }
        if (const Value* v = Member(object, "stageStar", where)) {
            const Path field(where, "stageStar");
            // A list of lists: the outer one has an entry for each stage, the inner one that
            // stage's flags.
            const auto stars = Elements(*v, field);
            if (stars.size() != info.stageStar.size()) {
                Repair(field.Text() + " has " + std::to_string(stars.size()) +
                       " stages; the others take new-player values");
            }
            for (size_t i = 0; i < stars.size() && i < info.stageStar.size(); ++i) {
                const Path at(field, i);
                // Tested ahead of Elements, which throws on a null.
                if (stars[i]->isNull()) {
                    Repair(at.Text() + " is null; using three false flags");
                    continue;
                }
                const auto flags = Elements(*stars[i], at);
                if (flags.size() != info.stageStar[i].size()) {
                    Repair(at.Text() + " has " + std::to_string(flags.size()) +
                           " flags instead of 3; the others are false");
                }
                // Flags beyond the size of the inner array are ignored. With only 2 stored, the
                // third keeps what info held on entry.
                for (size_t f = 0; f < flags.size() && f < info.stageStar[i].size(); ++f) {
                    info.stageStar[i][f] = ToBool(*flags[f], Path(at, f));
                }
            }
        }
        Bool(object, "isPlayAvailable", info.isPlayAvailable, where);
    }

    const NrbfGraph& graph_;
    std::vector<std::string>& repairs_;
    // Counts every repair, including those folded into the last line, so it can be larger than the
    // number of lines.
    size_t repairCount_ = 0;
};

}  // namespace

// The decoder adds its lines straight to result.repairs. If it throws, data and repairs are lost
// together, so a caller never sees a half-read profile.
ProfileDecoder::Result ProfileDecoder::FromGraph(const NrbfGraph& graph) {
    Result result;
    result.data = Decoder(graph, result.repairs).Run();
    return result;
}

ProfileDecoder::Result ProfileDecoder::Decode(std::span<const std::uint8_t> bytes) {
    // the graph's storage stays with the thread: the next profile reuses it
    thread_local NrbfGraph graph;
    // A read that throws leaves the graph unusable, but the next call replaces its contents before
    // anything looks at them. The returned result holds copies and no pointers into the graph, so
    // it stays valid when this thread decodes another profile.
    NrbfReader::Read(bytes, NrbfReader::Limits{}, graph);
    return FromGraph(graph);
}
