/*
 * Finds a uuid's first entry by open addressing: the hash picks a start slot, and insert and find
 * step onward until they meet the uuid or an empty slot. Slots are never emptied, so an empty one
 * proves the uuid absent.
 */
#include "controllers/sync/vl_uuid_index.h"

#include "controllers/sync/vl_sync_planner.h"

#include <QHashFunctions>

VLUuidIndex::VLUuidIndex(const std::vector<VLSyncEntry> &entries, std::size_t capacity)
    : m_entries(entries)
    // Per process, as Qt's own hashes are: uuids come from the server.
    , m_seed(QHashSeed::globalSeed())
{
    // At most half full, so a lookup meets few occupied slots.
    std::size_t size = 16;
    // The size stays a power of two so that the mask can replace a modulo: capacity 100 gives 256
    // slots and mask 255.
    while (size < capacity * 2)
        size *= 2;
    m_slots.resize(size);
    m_mask = size - 1;
}

std::uint32_t VLUuidIndex::hashOf(const QString &uuid) const
{
    return std::uint32_t(qHash(uuid, m_seed));
}

int VLUuidIndex::insert(int i)
{
    const QString &uuid = m_entries[std::size_t(i)].uuid;
    const std::uint32_t hash = hashOf(uuid);
    // Ends only at a match or a free slot, so the distinct uuids must stay within the capacity.
    for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
        Slot &slot = m_slots[at];
        if (slot.index < 0) {
            slot = {hash, i};
            return i;
        }
        if (slot.hash == hash && m_entries[std::size_t(slot.index)].uuid == uuid)
            return slot.index;
    }
}

int VLUuidIndex::find(const QString &uuid) const
{
    const std::uint32_t hash = hashOf(uuid);
    for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
        const Slot &slot = m_slots[at];
        if (slot.index < 0)
            return -1;
        // The stored hash spares most string comparisons; equal hashes still need the uuids
        // compared.
        if (slot.hash == hash && m_entries[std::size_t(slot.index)].uuid == uuid)
            return slot.index;
    }
}
