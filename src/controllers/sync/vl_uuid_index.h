#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct VLSyncEntry;

// The uuids of a list of sync entries -> the index of their first entry. The table holds only a
// short hash and an index per slot and compares against the list itself, so it takes a few bytes
// per record where a hash of string keys keeps a copy of each key beside its own nodes: at
// 100,000 records the index stays in the processor's caches and a lookup touches one slot and
// the record. The list must outlive the index and not change while it is used.
class VLUuidIndex {
public:
    // Room for `capacity` uuids of `entries`; none is indexed yet.
    VLUuidIndex(const std::vector<VLSyncEntry> &entries, std::size_t capacity);

    // Indexes entry `i` unless its uuid is indexed already; either way, the index of the first
    // entry with that uuid.
    int insert(int i);
    // The index of the first indexed entry with `uuid`, or -1.
    int find(const QString &uuid) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        int index = -1;
    };

    std::uint32_t hashOf(const QString &uuid) const;

    const std::vector<VLSyncEntry> &m_entries;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_seed = 0;
};
