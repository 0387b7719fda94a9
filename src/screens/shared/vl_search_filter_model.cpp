#include "screens/shared/vl_search_filter_model.h"

#include "screens/shared/vl_record_list_model.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {

// One slice of the index between two events: well inside a frame.
constexpr int kIndexSliceMs = 8;

} // namespace

VLSearchFilterModel::VLSearchFilterModel(QObject *parent)
    : QAbstractProxyModel(parent)
    , m_searchRole(VLRecordListModel::SearchTextRole)
    , m_slices(new QTimer(this))
{
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, [this] {
        if (!indexSlice(kIndexSliceMs))
            return;
        m_slices->stop();
        // A change that came during a search gets its results now.
        if (!m_query.isEmpty())
            refilter(false);
    });
}

void VLSearchFilterModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Any change of the source is a new list, with an index of its own.
        const auto changed = [this] { sourceChanged(); };
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, changed)
                      << connect(source, &QAbstractItemModel::rowsInserted, this, changed)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, changed)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, changed)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, changed)
                      << connect(source, &QAbstractItemModel::dataChanged, this, changed);
    }
    m_hits.clear();
    endResetModel();
    sourceChanged();
}

void VLSearchFilterModel::setSearchRole(int role)
{
    m_searchRole = role;
    sourceChanged();
}

void VLSearchFilterModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refilter(true);
}

void VLSearchFilterModel::sourceChanged()
{
    m_index.clear();
    m_indexValid = false;
    m_hitsQuery.clear();
    if (indexSlice(kIndexSliceMs))
        m_slices->stop();
    else
        m_slices->start();
    refilter(false);
}

bool VLSearchFilterModel::indexSlice(int budgetMs)
{
    if (m_indexValid)
        return true;
    QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    if (m_index.size() == 0)
        m_index.reserve(rows);
    const QDeadlineTimer deadline(budgetMs);
    for (int row = m_index.size(); row < rows; ++row) {
        m_index.append(source->index(row, 0).data(m_searchRole).toString());
        // The clock is read now and then: reading it costs more than a row.
        if (row % 64 == 63 && budgetMs >= 0 && deadline.hasExpired())
            return false;
    }
    m_indexValid = true;
    return true;
}

void VLSearchFilterModel::ensureIndex()
{
    if (!m_indexValid && indexSlice(-1))
        m_slices->stop();
}

void VLSearchFilterModel::refilter(bool typed)
{
    beginResetModel();
    if (m_query.isEmpty() || !sourceModel()) {
        m_hits.clear();
        m_hitsQuery.clear();
    } else {
        if (typed)
            ensureIndex();
        if (!m_indexValid) {
            // Until the new list's index is whole, none of the old results can be trusted.
            m_hits.clear();
            m_hitsQuery.clear();
        } else {
            const QString lower = m_query.toLower();
            // Every text that holds the longer query holds the shorter one it starts with.
            if (!m_hitsQuery.isEmpty() && lower.startsWith(m_hitsQuery))
                m_hits = m_index.findAmong(m_query, m_hits);
            else
                m_hits = m_index.find(m_query);
            m_hitsQuery = lower;
        }
    }
    endResetModel();
}

QModelIndex VLSearchFilterModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= int(m_hits.size()))
        return {};
    return createIndex(row, column);
}

QModelIndex VLSearchFilterModel::parent(const QModelIndex &) const
{
    return {};
}

int VLSearchFilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

int VLSearchFilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex VLSearchFilterModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.row() >= int(m_hits.size()))
        return {};
    return sourceModel()->index(m_hits[std::size_t(proxyIndex.row())], proxyIndex.column());
}

QModelIndex VLSearchFilterModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    // Hits are in source order: a binary search finds the row.
    const auto it = std::lower_bound(m_hits.begin(), m_hits.end(), sourceIndex.row());
    if (it == m_hits.end() || *it != sourceIndex.row())
        return {};
    return createIndex(int(it - m_hits.begin()), sourceIndex.column());
}
