#pragma once
// Builds the object graph of a profile exactly as the stored format lays it
// out: a "UserData" record, its enumerations in place, its arrays, and the
// lists of stage records with their capacities of 4, 8, 16, 32…

#include "data/NrbfGraph.h"

class UserData;

class ProfileEncoder {
public:
    static constexpr const char* libraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* systemLibraryName =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    /// The library every game class lives in.
    static constexpr std::int32_t libraryId = 2;

    static NrbfGraph ToGraph(const UserData& data);
    /// The same graph in `into`, replacing what it held but keeping its storage.
    static void ToGraph(const UserData& data, NrbfGraph& into);
    /// The capacity a list of size elements is stored with: 4, 8, 16, … (doubling).
    static size_t Capacity(size_t size);
};
