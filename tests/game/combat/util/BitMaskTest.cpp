// Flag-set tests on 32-bit masks, including the empty mask and the sign bit.
#include "game/combat/util/BitMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vorn::test {
namespace {

// Checks the flag operations against tables of masks, then against rules that must hold for each
// row. This value has only the top bit set and is negative, so it catches a test for shared bits
// written as greater than zero instead of not equal to zero.
constexpr int32_t kSign = INT32_MIN;

TEST(BitMask, QueriesFollowTheirDefinitions) {
    struct Case {
        int32_t type, value;
        bool hasAll, hasAny, is;
    };
    // HasAll wants each bit of value in type, HasAny at least one, and Is equality. For 1011 and
    // 0110 the shared bits are 0010: some but not all.
    const std::vector<Case> cases = {
        {0b1011, 0b0011, true, true, false},  {0b1011, 0b0110, false, true, false},
        {0b1011, 0b0100, false, false, false}, {0b1011, 0b1011, true, true, true},
        {0b1011, 0, true, false, false},       {0, 0, true, false, true},
        {-1, 0, true, false, false},           {kSign, kSign, true, true, true},
        {-1, kSign | 1, true, true, false},    {0b0001, kSign | 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " / " << c.value);
        EXPECT_EQ(BitMask::HasAll(c.type, c.value), c.hasAll);
        EXPECT_EQ(BitMask::HasAny(c.type, c.value), c.hasAny);
        EXPECT_EQ(BitMask::Is(c.type, c.value), c.is);
    }
}

TEST(BitMask, AddAndRemoveChangeOnlyTheGivenFlags) {
    struct Case {
        int32_t type, value, added, removed;
    };
    // Removing 0110 from 1010 clears only the shared bit and leaves 1000; the absent bit is
    // ignored. Taking the sign bit from -1 leaves INT32_MAX.
    const std::vector<Case> cases = {
        {0b1010, 0b0101, 0b1111, 0b1010}, {0b1010, 0b0110, 0b1110, 0b1000},
        {0b1010, 0, 0b1010, 0b1010},      {0, kSign, kSign, 0},
        {-1, kSign, -1, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " / " << c.value);
        EXPECT_EQ(BitMask::Add(c.type, c.value), c.added);
        EXPECT_EQ(BitMask::Remove(c.type, c.value), c.removed);
        EXPECT_TRUE(BitMask::HasAll(BitMask::Add(c.type, c.value), c.value));
        // Holds for the empty value too, since HasAny is false for it.
        EXPECT_FALSE(BitMask::HasAny(BitMask::Remove(c.type, c.value), c.value));
    }
}

TEST(BitMask, EmptyValueIsContainedInEveryTypeButMatchesNone) {
    for (int32_t type : {0, 1, 0x55, -1, kSign, INT32_MAX}) {
        EXPECT_TRUE(BitMask::HasAll(type, 0)) << type;
        EXPECT_FALSE(BitMask::HasAny(type, 0)) << type;
    }
}

}  // namespace
}  // namespace vorn::test
