#pragma once

#include "platform/vl_box.h"
#include "platform/vl_box_store.h"
#include "platform/vl_json_text.h"
#include "platform/vl_logging.h"
#include "platform/vl_slice_pool.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <QFuture>
#include <QScopeGuard>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <utility>

// A list kind's box ("roles", "users", ...) with its marks in the box "<name>_pending" of the same
// store (value "insert" or "delete"). `Interface` is the kind's named interface, itself a
// VLLocalListRepositoryInterface<R>.
template<typename R, typename Interface = VLLocalListRepositoryInterface<R>>
class VLBoxListRepository : public Interface {
public:
    using Encode = std::function<nlohmann::ordered_json(const R &)>;
    using Decode = std::function<R(const nlohmann::ordered_json &)>;

    // Opens the marks box when it is not open yet; the record box was opened at start-up.
    VLBoxListRepository(QString boxName, Encode encode, Decode decode)
        : m_box(std::move(boxName))
        , m_pending(m_box + QStringLiteral("_pending"))
        , m_encode(std::move(encode))
        , m_decode(std::move(decode))
    {
        VLBoxStore &store = VLBoxStore::instance();
        store.openBox(m_box);
        store.openBox(m_pending);
    }

    const QString &boxName() const { return m_box; }

    using Interface::readAll;
    // The rows are parsed and decoded on all the workers at once, slice after slice, while this
    // thread reads the next ones: decoding an entry costs several times reading it.
    VLLocalList<R> readAll(const std::function<const std::shared_ptr<const R> *(const QString &uuid)> &known) const override
    {
        using Handle = typename VLRecordList<R>::Handle;
        struct Slice {
            std::vector<QString> keys;
            std::vector<std::string> texts;
            std::vector<Handle> records;
            QStringList undecoded;
        };
        auto decode = [this, &known](Slice slice) {
            // One damaged entry hides nothing else; the next server copy of it repairs it.
            auto skip = [&](const QString &key, const char *why) {
                qCWarning(lcBoxes).noquote() << "box" << m_box << "entry" << key << "skipped:" << why;
                slice.undecoded.append(key);
            };
            slice.records.reserve(slice.keys.size());
            for (std::size_t i = 0; i < slice.keys.size(); ++i) {
                const QString &key = slice.keys[i];
                nlohmann::ordered_json value;
                try {
                    value = nlohmann::ordered_json::parse(slice.texts[i]);
                } catch (const nlohmann::json::exception &) {
                    skip(key, "the stored text is not JSON");
                    continue;
                }
                std::string().swap(slice.texts[i]);
                try {
                    Handle record = VLRecordList<R>::made([&] { return m_decode(value); });
                    if (const std::shared_ptr<const R> *same = known ? known(key) : nullptr; same && **same == *record)
                        record = *same;
                    slice.records.push_back(std::move(record));
                } catch (const std::exception &e) {
                    skip(key, e.what());
                }
            }
            slice.keys = {};
            slice.texts = {};
            return slice;
        };
        constexpr std::size_t kSliceSize = 256;
        const std::size_t ahead = std::size_t(std::max(2, 2 * QThread::idealThreadCount()));
        std::deque<QFuture<Slice>> decoding;
        // The slices still being decoded read `known`: they end before it may go.
        const auto waitForAll = qScopeGuard([&] {
            for (QFuture<Slice> &future : decoding)
                future.waitForFinished();
        });
        VLLocalList<R> list;
        auto collect = [&] {
            Slice done = decoding.front().takeResult();
            decoding.pop_front();
            std::move(done.records.begin(), done.records.end(), std::back_inserter(list.records.handles()));
            list.undecoded += done.undecoded;
        };
        Slice reading;
        auto hand = [&] {
            decoding.push_back(QtConcurrent::run(&vlSlicePool(), decode, std::exchange(reading, {})));
            if (decoding.size() > ahead)
                collect();
        };
        VLBoxStore::instance().box(m_box).forEachText([&](QString key, std::string_view text) {
            reading.keys.push_back(std::move(key));
            reading.texts.emplace_back(text);
            if (reading.keys.size() == kSliceSize)
                hand();
        });
        if (!reading.keys.empty())
            hand();
        while (!decoding.empty())
            collect();
        return list;
    }

    std::optional<R> read(const QString &uuid) const override
    {
        try {
            const std::optional<nlohmann::ordered_json> value = VLBoxStore::instance().box(m_box).get(uuid);
            if (!value)
                return std::nullopt;
            return m_decode(*value);
        } catch (const std::exception &e) {
            // Also an entry whose text is not JSON; a store that fails as a whole fails the next
            // write, which is reported.
            qCWarning(lcBoxes).noquote() << "box" << m_box << "entry" << uuid << "unreadable:" << e.what();
            return std::nullopt;
        }
    }

    VLPendingMarks pendingMarks() const override
    {
        VLPendingMarks marks;
        for (const auto &[key, value] : VLBoxStore::instance().box(m_pending).entries()) {
            if (value == nlohmann::ordered_json("insert"))
                marks.inserts.insert(key);
            else if (value == nlohmann::ordered_json("delete"))
                marks.deletes.insert(key);
            else if (value == nlohmann::ordered_json("edit"))
                marks.edits.insert(key);
        }
        return marks;
    }

    VLPendingMark pendingMark(const QString &uuid) const override
    {
        const std::optional<nlohmann::ordered_json> value = VLBoxStore::instance().box(m_pending).get(uuid);
        if (value == nlohmann::ordered_json("insert"))
            return VLPendingMark::Insert;
        if (value == nlohmann::ordered_json("delete"))
            return VLPendingMark::Delete;
        if (value == nlohmann::ordered_json("edit"))
            return VLPendingMark::Edit;
        return VLPendingMark::Keep;
    }

    void apply(const std::vector<VLLocalChange<R>> &changes) override
    {
        std::vector<VLBoxWrite> writes;
        writes.reserve(changes.size() * 2);
        for (const VLLocalChange<R> &change : changes) {
            using Op = typename VLLocalChange<R>::Op;
            if (change.op == Op::Put && change.record)
                writes.push_back({m_box, change.uuid, m_encode(*change.record)});
            else if (change.op == Op::Remove)
                writes.push_back({m_box, change.uuid, std::nullopt});
            switch (change.mark) {
            case VLPendingMark::Keep:
                break;
            case VLPendingMark::Insert:
                writes.push_back({m_pending, change.uuid, nlohmann::ordered_json("insert")});
                break;
            case VLPendingMark::Delete:
                writes.push_back({m_pending, change.uuid, nlohmann::ordered_json("delete")});
                break;
            case VLPendingMark::Edit:
                writes.push_back({m_pending, change.uuid, nlohmann::ordered_json("edit")});
                break;
            case VLPendingMark::Clear:
                writes.push_back({m_pending, change.uuid, std::nullopt});
                break;
            }
        }
        VLBoxStore::instance().write(writes);
    }

    // The entries are made (encoded, and read back as a read of the box would give them) on all
    // the workers at once, slice after slice, while this thread writes the slices made so far:
    // making them costs more than writing them.
    VLAddedToBox<R> addAbsent(typename VLRecordList<R>::Handles records) override
    {
        using Handle = typename VLRecordList<R>::Handle;
        struct Slice {
            std::vector<QByteArray> keys;
            std::vector<std::string> texts;
            std::vector<Handle> stored;
            std::exception_ptr failed;
        };
        auto make = [this, &records](std::size_t begin, std::size_t end) {
            Slice slice;
            try {
                slice.keys.reserve(end - begin);
                slice.texts.reserve(end - begin);
                slice.stored.reserve(end - begin);
                for (std::size_t i = begin; i < end; ++i) {
                    Handle &record = records[i];
                    const nlohmann::ordered_json json = m_encode(*record);
                    slice.keys.push_back(record->uuid.toUtf8());
                    VLJsonText::append(slice.texts.emplace_back(), json);
                    // What a read would give back, from the JSON at hand instead of its text.
                    try {
                        R back = m_decode(json);
                        slice.stored.push_back(back == *record ? std::move(record)
                                                               : std::make_shared<const R>(std::move(back)));
                    } catch (const std::exception &) {
                        // Not readable back: the next read of the box skips it and says so.
                        slice.stored.push_back(std::move(record));
                    }
                }
            } catch (...) {
                slice.failed = std::current_exception();
            }
            return slice;
        };
        constexpr std::size_t kSliceSize = 512;
        const std::size_t ahead = std::size_t(std::max(2, 2 * QThread::idealThreadCount()));
        std::deque<QFuture<Slice>> making;
        std::size_t madeUpTo = 0;
        auto makeMore = [&] {
            while (making.size() < ahead && madeUpTo < records.size()) {
                const std::size_t begin = madeUpTo;
                madeUpTo = std::min(records.size(), begin + kSliceSize);
                making.push_back(QtConcurrent::run(&vlSlicePool(), [make, begin, end = madeUpTo] { return make(begin, end); }));
            }
        };
        // The slices still being made read the records: they end before the records go.
        const auto waitForAll = qScopeGuard([&] {
            for (QFuture<Slice> &future : making)
                future.waitForFinished();
        });

        VLAddedToBox<R> added;
        typename VLRecordList<R>::Handles &stored = added.records.handles();
        stored.reserve(records.size());
        Slice writing;
        std::size_t at = 0;
        makeMore();
        added.present = VLBoxStore::instance().addAbsent(m_box, [&](QByteArray &key, std::string &text) {
            if (at == writing.keys.size()) {
                if (making.empty())
                    return false;
                writing = making.front().takeResult();
                making.pop_front();
                makeMore();
                if (writing.failed)
                    std::rethrow_exception(writing.failed);
                std::move(writing.stored.begin(), writing.stored.end(), std::back_inserter(stored));
                at = 0;
            }
            key = std::move(writing.keys[at]);
            text.swap(writing.texts[at]);
            ++at;
            return true;
        });
        if (!added.present.empty()) {
            // Those entries hold what the box had, not these records.
            const QSet<QString> kept(added.present.cbegin(), added.present.cend());
            stored.erase(std::remove_if(stored.begin(), stored.end(), [&](const auto &r) { return kept.contains(r->uuid); }),
                         stored.end());
        }
        return added;
    }

    R asStored(const R &record) const override
    {
        try {
            return m_decode(m_encode(record));
        } catch (const std::exception &) {
            // Not readable back: the next read of the box skips it and says so.
            return record;
        }
    }

private:
    QString m_box;
    QString m_pending;
    Encode m_encode;
    Decode m_decode;
};
