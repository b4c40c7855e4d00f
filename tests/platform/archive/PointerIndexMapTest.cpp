#include "platform/archive/PointerIndexMap.h"

#include <gtest/gtest.h>

// Addresses that share their low bits pile up on one slot and must still be told apart, through
// every growth of the table.
TEST(PointerIndexMap, KeepsEveryKeyThroughCollisionsAndGrowth)
{
    for (const quintptr stride : {quintptr(16), quintptr(1) << 24, quintptr(1) << 30}) {
        SCOPED_TRACE(stride);
        CPointerIndexMap map;
        constexpr quint32 count = 5000;
        for (quint32 i = 1; i <= count; ++i) {
            quint32 &slot = map[reinterpret_cast<const void *>(0x10000 + i * stride)];
            ASSERT_EQ(slot, 0u);
            slot = i;
        }
        for (quint32 i = 1; i <= count; ++i)
            ASSERT_EQ(map[reinterpret_cast<const void *>(0x10000 + i * stride)], i);
    }
}
