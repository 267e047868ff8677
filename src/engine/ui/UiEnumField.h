/*
 * Turns enumeration fields into JSON and back through a table of names. The macro specialises
 * FieldCodec for one enumeration; its Read hands the JSON value and the table to ReadUiEnum and
 * casts the resulting index, while its Write looks the name up by the enumerator's value. The
 * table's order therefore has to match enumerators that count up from 0 without gaps.
 */
#pragma once
// Enumeration fields of the UI components written as names in scenes and
// templates ("alignment": "MiddleCenter") or as their numbers. In the
// component's .cpp, before VONDREL_REGISTER:
//   VONDREL_UI_ENUM_FIELD(engine::Image::Type, {"Simple", "Sliced", "Filled"})
// The names are given in the order of the enumerators, starting at 0.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

// Returns the index for a number or a name. The code relies on ctx.Fail not returning: the lines
// after a failed check assume a valid value, and the last path has no return.
inline int ReadUiEnum(const nlohmann::json& j, const std::vector<std::string_view>& names,
                      LoadContext& ctx, std::string_view field) {
    // Joined for the error messages, for example "Simple, Sliced, Filled".
    std::string list;
    for (std::string_view n : names) {
        list += (list.empty() ? "" : ", ") + std::string(n);
    }
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        // With three names, 0 to 2 pass, while -1 and 3 fail.
        if (i < 0 || i >= static_cast<int>(names.size())) {
            ctx.Fail(field, "expects one of " + list + ", got " + j.dump());
        }
        return i;
    }
    if (!j.is_string()) {
        ctx.Fail(field, "expects one of " + list + ", got " + j.dump());
    }
    const std::string& s = j.get_ref<const std::string&>();
    // The match is exact, including upper and lower case.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == s) {
            return static_cast<int>(i);
        }
    }
    ctx.Fail(field, "expects one of " + list + ", got '" + s + "'");
}

}  // namespace engine

// Use it at global scope, since it opens namespace engine itself. The names come through the
// variadic part because the commas inside the braces would otherwise split them into separate
// macro arguments. Names() builds its table once, on first use; its views need text that lives on,
// as string literals do. Write falls back to the number for a value beyond the table.
#define VONDREL_UI_ENUM_FIELD(E, ...)                                                           \
    namespace engine {                                                                          \
    template <>                                                                                 \
    struct FieldCodec<E> {                                                                      \
        static const std::vector<std::string_view>& Names() {                                   \
            static const std::vector<std::string_view> names = __VA_ARGS__;                     \
            return names;                                                                       \
        }                                                                                       \
        static void Read(const nlohmann::json& j, E& v, LoadContext& ctx, std::string_view f) { \
            v = static_cast<E>(ReadUiEnum(j, Names(), ctx, f));                                 \
        }                                                                                       \
        static nlohmann::json Write(E v) {                                                      \
            const auto i = static_cast<size_t>(v);                                              \
            return i < Names().size() ? nlohmann::json(Names()[i]) : nlohmann::json(i);         \
        }                                                                                       \
    };                                                                                          \
    }
