#pragma once
// Turns an object graph into a binary stream ([MS-NRBF]), in the one order the
// stored profile fixes:
//
// - the header (root id 1), then every library of the graph, then the root;
// - one counter, starting after the libraries, numbers every value that is
//   neither a primitive nor a null, in writing order: a reference takes the
//   number as the id of the record it points to, which is queued (breadth
//   first); an inline object takes it negated and is written in place at once;
// - the first object of a class is a full class record (5, or 4 for a system
//   class); later ones are record 1 pointing at that first record's id;
// - nulls in an array: one is record 10, runs of 2 to 255 are record 13;
// - MessageEnd closes the stream.

#include <cstdint>
#include <vector>

#include "data/NrbfGraph.h"

class NrbfWriter {
public:
    /// Throws std::invalid_argument when the graph is inconsistent (a value of
    /// the wrong kind for its member type, an index outside the graph).
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
    /// As Write, into a buffer whose storage is kept (and with the bookkeeping of the
    /// thread's last write): a save writes its stream without allocating.
    static void Write(const NrbfGraph& graph, std::vector<std::uint8_t>& into);
};
