#include "core/services/ChangeNotification.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// One registering object: records the masks it was called with.
struct SListener
{
    QList<unsigned> calls;
};

void Record(unsigned mask, void *context)
{
    static_cast<SListener *>(context)->calls.append(mask);
}

void RecordTwice(unsigned mask, void *context)
{
    static_cast<SListener *>(context)->calls.append(mask * 2);
}

// The registry is process-wide: each test unregisters what it registered.
class ChangeNotification : public testing::Test
{
protected:
    void TearDown() override
    {
        for (SListener *listener : {&a, &b})
            for (int k = 0; k < 4; ++k) {
                UnregisterChangeCallback(0, &Record, listener);
                UnregisterChangeCallback(0, &RecordTwice, listener);
            }
    }

    SListener a, b;
};

} // namespace

TEST_F(ChangeNotification, CallsEntriesSharingABitInRegistrationOrder)
{
    RegisterChangeCallback(ChangeKinds::ALL, &Record, &a);
    RegisterChangeCallback(ChangeKinds::PHOTO_SETS, &Record, &b);
    RegisterChangeCallback(ChangeKinds::OPTIONS | ChangeKinds::DOCUMENT_REPLACED, &RecordTwice, &b);

    BroadcastChange(ChangeKinds::DOCUMENT_REPLACED);
    EXPECT_EQ(a.calls, QList<unsigned>({64}));
    EXPECT_EQ(b.calls, QList<unsigned>({128}));

    BroadcastChange(ChangeKinds::PHOTO_SETS | ChangeKinds::OPTIONS);
    EXPECT_EQ(a.calls, QList<unsigned>({64, 513}));
    EXPECT_EQ(b.calls, QList<unsigned>({128, 513, 1026}));

    BroadcastChange(0);
    EXPECT_EQ(a.calls.size(), 2);
    EXPECT_EQ(b.calls.size(), 3);
}

TEST_F(ChangeNotification, UnregisterRemovesOnlyTheLatestMatchingEntry)
{
    RegisterChangeCallback(ChangeKinds::OPTIONS, &Record, &a);
    RegisterChangeCallback(ChangeKinds::ALL, &Record, &a);
    RegisterChangeCallback(ChangeKinds::OPTIONS, &Record, &b);

    // The mask plays no part: the later of a's two entries goes, the one registered with 0xFFFF.
    UnregisterChangeCallback(ChangeKinds::OPTIONS, &Record, &a);
    BroadcastChange(ChangeKinds::HIDDEN_ITEMS);
    EXPECT_TRUE(a.calls.isEmpty());

    // A callback that matches but with another context, or an unknown one, removes nothing.
    UnregisterChangeCallback(ChangeKinds::OPTIONS, &RecordTwice, &a);
    BroadcastChange(ChangeKinds::OPTIONS);
    EXPECT_EQ(a.calls, QList<unsigned>({1}));
    EXPECT_EQ(b.calls, QList<unsigned>({1}));
}
