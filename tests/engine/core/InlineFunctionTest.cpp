/*
 * Checks that a wrapped callable behaves like a value: a copy takes its own captured state, a move
 * empties the source, and an empty source gives an empty wrapper.
 */
#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace engine {
namespace {

using Counter = InlineFunction<int(), 32>;

// The increment comes before the return, so starting from 10 the first call gives 11; mutable lets
// the lambda change its captured n.
Counter CountingFrom(int start) {
    return [n = start]() mutable { return ++n; };
}

TEST(InlineFunctionTest, CopiesCarryTheirOwnStateAndAMoveEmptiesItsSource) {
    Counter first = CountingFrom(10);
    EXPECT_EQ(first(), 11);
    Counter copy = first;
    EXPECT_EQ(copy(), 12);
    EXPECT_EQ(copy(), 13);
    EXPECT_EQ(first(), 12) << "the copy counted on its own";

    Counter moved = std::move(first);
    EXPECT_FALSE(static_cast<bool>(first));  // NOLINT(bugprone-use-after-move): the point
    EXPECT_EQ(moved(), 13);
    first = moved;
    EXPECT_EQ(first(), 14);
    first = nullptr;
    EXPECT_FALSE(static_cast<bool>(first));
    EXPECT_THROW(first(), std::bad_function_call);
}

TEST(InlineFunctionTest, WhatACallableHoldsIsReleasedOnceByEveryCopy) {
    auto held = std::make_shared<int>(5);
    {
        InlineFunction<int(int), 24> add = [held](int x) { return *held + x; };
        InlineFunction<int(int), 24> other = add;
        // One reference each for held, add and other makes 3.
        EXPECT_EQ(held.use_count(), 3);
        other = InlineFunction<int(int), 24>([](int x) { return x; });
        // Assigning over other must destroy the lambda it held, which drops the count from 3 to 2.
        EXPECT_EQ(held.use_count(), 2);
        InlineFunction<int(int), 24> taken = std::move(add);
        // The move hands the captured reference on instead of adding one, so held and taken
        // account for both.
        EXPECT_EQ(held.use_count(), 2);
        EXPECT_EQ(taken(2), 7);
        EXPECT_EQ(other(2), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
}

TEST(InlineFunctionTest, AnEmptyStdFunctionOrPointerStaysEmpty) {
    const InlineFunction<void(), 32> fromFunction = std::function<void()>();
    const InlineFunction<void(), 32> fromPointer = static_cast<void (*)()>(nullptr);
    EXPECT_FALSE(static_cast<bool>(fromFunction));
    EXPECT_FALSE(static_cast<bool>(fromPointer));
}

}  // namespace
}  // namespace engine
