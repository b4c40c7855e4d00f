#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <new>

// The store map of an archive: object or class address → stream index (never 0). An open-addressing
// table probed linearly. Records are allocated one after another, so the slot is taken from the
// address's low bits (mixed with higher ones): objects written in order then hit neighbouring slots,
// which keeps a store of a million objects in cache where a scattering hash would miss on each.
class CPointerIndexMap
{
public:
    CPointerIndexMap() { Allocate(1024); }

    // The index slot of key, 0 when the key was not there before (assign it to add the key).
    quint32 &operator[](const void *key)
    {
        if ((m_count + 1) * 2 > m_capacity)
            Grow();
        size_t slot = SlotOf(key);
        while (m_slots[slot].key && m_slots[slot].key != key)
            slot = (slot + 1) & (m_capacity - 1);
        if (!m_slots[slot].key) {
            m_slots[slot].key = key;
            ++m_count;
        }
        return m_slots[slot].value;
    }

private:
    struct Slot
    {
        const void *key;
        quint32 value;
    };
    struct Free
    {
        void operator()(Slot *slots) const { std::free(slots); }
    };

    size_t SlotOf(const void *key) const
    {
        const auto address = quintptr(key) >> 4;
        return (address ^ (address >> 20)) & (m_capacity - 1);
    }

    // calloc: large tables come from fresh zeroed pages, with no pass to clear them.
    void Allocate(size_t capacity)
    {
        m_slots.reset(static_cast<Slot *>(std::calloc(capacity, sizeof(Slot))));
        if (!m_slots)
            throw std::bad_alloc();
        m_capacity = capacity;
        m_count = 0;
    }

    void Grow()
    {
        const size_t oldCapacity = m_capacity;
        std::unique_ptr<Slot[], Free> old = std::move(m_slots);
        Allocate(oldCapacity * 2);
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].key)
                (*this)[old[i].key] = old[i].value;
        }
    }

    std::unique_ptr<Slot[], Free> m_slots;
    size_t m_capacity = 0;
    size_t m_count = 0;
};
