#pragma once
// A pair of integers (a stage's theme and index, a grid cell).

struct intPair {
    int _x = 0;
    int _y = 0;
    intPair() = default;
    intPair(int x, int y) : _x(x), _y(y) {}
    bool operator==(const intPair&) const = default;
};
