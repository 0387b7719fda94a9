#pragma once

#include "screens/shared/vl_search_index.h"

#include <QAbstractProxyModel>

#include <vector>

// The search of the list shapes: the rows of a list model whose search text matches the query
// (VLSearchIndex: case-insensitive substring; none for an empty query), in the source's order. It
// follows the source: when the shown list changes, the results are those of the same query over
// the new list, so a record deleted or renamed meanwhile is offered as it now stands.
class VLSearchFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    // `searchRole`: the source role that is searched (VLRecordListModel::SearchTextRole by default).
    explicit VLSearchFilterModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    void setSearchRole(int role);

    void setQuery(const QString &query);
    QString query() const { return m_query; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

private:
    void sourceChanged();
    void refilter();
    void ensureIndex();

    int m_searchRole;
    QString m_query;
    VLSearchIndex m_index;
    bool m_indexValid = false;
    std::vector<int> m_hits;
    QList<QMetaObject::Connection> m_connections;
};
