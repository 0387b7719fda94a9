#include "screens/shared/vl_search_filter_model.h"

#include "screens/shared/vl_record_list_model.h"

#include <algorithm>

VLSearchFilterModel::VLSearchFilterModel(QObject *parent)
    : QAbstractProxyModel(parent)
    , m_searchRole(VLRecordListModel::SearchTextRole)
{
}

void VLSearchFilterModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Any change of the source is a new list: the index is made again at the next query.
        const auto changed = [this] { sourceChanged(); };
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, changed)
                      << connect(source, &QAbstractItemModel::rowsInserted, this, changed)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, changed)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, changed)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, changed)
                      << connect(source, &QAbstractItemModel::dataChanged, this, changed);
    }
    m_indexValid = false;
    m_hits.clear();
    endResetModel();
    refilter();
}

void VLSearchFilterModel::setSearchRole(int role)
{
    m_searchRole = role;
    m_indexValid = false;
    refilter();
}

void VLSearchFilterModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refilter();
}

void VLSearchFilterModel::sourceChanged()
{
    m_indexValid = false;
    refilter();
}

void VLSearchFilterModel::ensureIndex()
{
    if (m_indexValid)
        return;
    std::vector<QString> texts;
    if (QAbstractItemModel *source = sourceModel()) {
        const int rows = source->rowCount();
        texts.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            texts.push_back(source->index(row, 0).data(m_searchRole).toString());
    }
    m_index.rebuild(texts);
    m_indexValid = true;
}

void VLSearchFilterModel::refilter()
{
    beginResetModel();
    if (m_query.isEmpty() || !sourceModel()) {
        m_hits.clear();
    } else {
        ensureIndex();
        m_hits = m_index.find(m_query);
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
