#pragma once

#include "screens/shared/vl_search_index.h"

#include <QAbstractProxyModel>
#include <QTimer>

#include <vector>

// The search of the list shapes: the rows of a list model whose search text matches the query
// (VLSearchIndex: case-insensitive substring; none for an empty query), in the source's order. It
// follows the source: when the shown list changes, the results are those of the same query over
// the new list, so a record deleted or renamed meanwhile is offered as it now stands.
//
// The index is made when the list changes, not at the first keystroke, and a slice at a time
// between other events, so a long list never holds the window up; a short one is done at once.
// A query that comes before the index is whole finishes it first; the results of a change that
// comes during a search follow when its index is whole.
class VLSearchFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit VLSearchFilterModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    // The source role that is searched: VLRecordListModel::SearchTextRole unless set.
    void setSearchRole(int role);

    void setQuery(const QString &query);
    QString query() const { return m_query; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

    // The index covers the whole source list.
    bool isIndexed() const { return m_indexValid; }

private:
    void sourceChanged();
    // Searches again; `typed`: the query changed, and is answered now even if the index is not whole.
    void refilter(bool typed);
    // Adds rows to the index until it is whole or `budgetMs` has passed; true when whole.
    bool indexSlice(int budgetMs);
    void ensureIndex();

    int m_searchRole;
    QString m_query;
    VLSearchIndex m_index;
    bool m_indexValid = false;
    QTimer *m_slices;
    std::vector<int> m_hits;
    // The query m_hits answer over the current index (empty when none does): a longer query
    // looks only among them.
    QString m_hitsQuery;
    QList<QMetaObject::Connection> m_connections;
};
