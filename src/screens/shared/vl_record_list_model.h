#pragma once

#include <QAbstractListModel>

// One row per record of a list, with the roles every list, grid, search and tile reads. Views keep
// the uuid of a row, never its position: rows move whenever the list changes.
class VLRecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        UuidRole = Qt::UserRole + 1,
        // The record's own title (a name a person typed): shown as stored, never translated.
        TitleRole,
        // A second line, already in the interface language.
        SubtitleRole,
        // What the search matches; the title when the kind gives nothing else.
        SearchTextRole,
    };

    using QAbstractListModel::QAbstractListModel;

    QHash<int, QByteArray> roleNames() const override;

    // The row of the record with this uuid, or -1.
    virtual int rowOf(const QString &uuid) const = 0;
};
