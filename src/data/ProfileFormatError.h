#pragma once
// A stored profile that cannot be decoded: bad Base64, a stream that is not a
// well-formed serialised object graph, one over the reader's limits, or a graph
// whose root is not a "UserData" record. The message says what and where.

#include <stdexcept>

class ProfileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
