#pragma once

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// A list of records read as records, held as shared handles: the server list and the box's list
// of a list controller hold the same record once when both copies are equal. A record in a list
// is never changed; a change replaces its handle. Copying a list copies handles, not records, and
// `toVector()` is the one way to copy the records themselves. `snapshot()` shares the handles
// themselves, at no cost, with a reader on another thread: the list copies them the next time it
// changes while the snapshot is held.
template<typename R>
class VLRecordList {
public:
    using Handle = std::shared_ptr<const R>;
    using Handles = std::vector<Handle>;
    using value_type = R;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const R &;
    using const_reference = const R &;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = R;
        using difference_type = std::ptrdiff_t;
        using pointer = const R *;
        using reference = const R &;

        const_iterator() = default;
        explicit const_iterator(typename Handles::const_iterator at)
            : m_at(at)
        {
        }

        reference operator*() const { return **m_at; }
        pointer operator->() const { return m_at->get(); }
        reference operator[](difference_type n) const { return *m_at[n]; }
        // The handle under the iterator, for the list's owner.
        const Handle &handle() const { return *m_at; }

        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator &operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_at--); }
        const_iterator &operator+=(difference_type n)
        {
            m_at += n;
            return *this;
        }
        const_iterator &operator-=(difference_type n)
        {
            m_at -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_at - b.m_at; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_at <=> b.m_at; }

        typename Handles::const_iterator base() const { return m_at; }

    private:
        typename Handles::const_iterator m_at;
    };
    using iterator = const_iterator;

    using Snapshot = std::shared_ptr<const Handles>;

    VLRecordList() = default;
    explicit VLRecordList(Handles handles)
        : m_handles(std::make_shared<Handles>(std::move(handles)))
    {
    }
    VLRecordList(const VLRecordList &other)
        : m_handles(other.m_handles ? std::make_shared<Handles>(*other.m_handles) : nullptr)
    {
    }
    VLRecordList(VLRecordList &&other) noexcept = default;
    VLRecordList &operator=(const VLRecordList &other)
    {
        if (this != &other)
            *this = VLRecordList(other);
        return *this;
    }
    VLRecordList &operator=(VLRecordList &&other) noexcept = default;
    // The record `make()` returns, made straight in its handle's memory: a record can be
    // kilobytes (a user with its parts and lists), and moving each one in again showed in reading
    // a company's list.
    template<typename Make>
    static Handle made(Make &&make)
    {
        return std::make_shared<const R>(InPlace<Make>{make});
    }

    // Each record moved into a handle of its own.
    static VLRecordList of(std::vector<R> records)
    {
        Handles handles;
        handles.reserve(records.size());
        for (R &record : records)
            handles.push_back(std::make_shared<const R>(std::move(record)));
        return VLRecordList(std::move(handles));
    }

    std::size_t size() const { return handles().size(); }
    bool empty() const { return handles().empty(); }
    const R &operator[](std::size_t i) const { return *handles()[i]; }
    const R &front() const { return *handles().front(); }
    const R &back() const { return *handles().back(); }
    const_iterator begin() const { return const_iterator(handles().cbegin()); }
    const_iterator end() const { return const_iterator(handles().cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // A copy of the records, for a caller that keeps or changes them apart from the list.
    std::vector<R> toVector() const
    {
        std::vector<R> records;
        records.reserve(size());
        for (const Handle &handle : handles())
            records.push_back(*handle);
        return records;
    }

    const Handles &handles() const
    {
        static const Handles none;
        return m_handles ? *m_handles : none;
    }
    Handles &handles()
    {
        if (!m_handles)
            m_handles = std::make_shared<Handles>();
        else if (m_handles.use_count() > 1)
            m_handles = std::make_shared<Handles>(*m_handles);
        // A snapshot let go of on another thread has ended its reads.
        std::atomic_thread_fence(std::memory_order_acquire);
        return *m_handles;
    }
    // The handles as they are now, for as long as the caller holds them.
    Snapshot snapshot() const { return m_handles; }

    friend bool operator==(const VLRecordList &a, const VLRecordList &b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a.handles()[i] != b.handles()[i] && !(*a.handles()[i] == *b.handles()[i]))
                return false;
        }
        return true;
    }
    friend bool operator==(const VLRecordList &a, const std::vector<R> &b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(*a.handles()[i] == b[i]))
                return false;
        }
        return true;
    }

private:
    template<typename Make>
    struct InPlace {
        Make &make;
        operator R() const { return make(); }
    };

    // Null while empty.
    std::shared_ptr<Handles> m_handles;
};
