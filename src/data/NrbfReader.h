#pragma once
// Reads a binary stream ([MS-NRBF]) into an object graph. Written for bytes
// from outside: every length is checked against what is left of the stream and
// against the limits below before anything is allocated, nesting is bounded,
// and anything malformed ends the read with a ProfileFormatError that says what
// and at which offset.
//
// Accepted: the header; libraries anywhere between records; class records 1, 4
// and 5 (record 1 takes its members from an earlier 4 or 5); strings (6);
// arrays 7 (single or jagged, rank 1), 15, 16 and 17; primitives in object slots
// (8); references (9) forward and backward; nulls (10) and null runs (13, 14);
// MessageEnd (11). Records 2 and 3, which carry no member types, and remoting
// calls are refused. Bytes after MessageEnd are ignored.

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/NrbfGraph.h"

class NrbfReader {
public:
    struct Limits {
        /// Bytes of stream; a profile is about 17 KB.
        size_t maxStreamBytes = 1u << 20;
        /// Elements of any one array.
        size_t maxArrayLength = 1u << 16;
        /// Records in the stream (objects, references, nulls, libraries).
        size_t maxRecords = 1u << 17;
        /// Member values and array elements over the whole stream.
        size_t maxValues = 1u << 18;
        /// Members of one class.
        size_t maxMembers = 1024;
        /// Objects written in place inside other objects.
        int maxDepth = 32;
    };

    /// Throws ProfileFormatError.
    static NrbfGraph Read(std::span<const std::uint8_t> bytes);
    static NrbfGraph Read(std::span<const std::uint8_t> bytes, const Limits& limits);
    /// Reads into `into`, replacing what it held but keeping its storage: a caller
    /// that reads stream after stream allocates almost nothing. After a throw,
    /// `into` holds no usable graph.
    static void Read(std::span<const std::uint8_t> bytes, const Limits& limits, NrbfGraph& into);
};
