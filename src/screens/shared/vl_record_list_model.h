#pragma once

#include <QAbstractListModel>

#include <memory>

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

    explicit VLRecordListModel(QObject *parent = nullptr);
    ~VLRecordListModel() override;

    QHash<int, QByteArray> roleNames() const override;

    // The row of the record with this uuid, or -1.
    virtual int rowOf(const QString &uuid) const = 0;

    // For a model shown by a drop-down or list with a type-ahead (a key typed into it moves to the
    // first row whose text starts with what was typed): looking for that row reads the text of
    // every record it passes, and over 100,000 records, each where the list keeps it, that takes
    // longer than a frame. From now on the display texts are kept case-folded one after the other,
    // made again whenever the list changes, a slice at a time between events.
    void indexTitles();
    // The kept texts cover the whole list.
    bool titlesIndexed() const;

    // The type-ahead's match (the display text starts with the value, in any letter case) is
    // answered from the kept texts once they cover the list; every other match, and this one
    // before then, as QAbstractItemModel answers it.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    struct Titles;
    void indexTitlesAgain();
    // Adds rows to the kept texts until they cover the list or `budgetMs` has passed; true when whole.
    bool indexTitlesSlice(int budgetMs);

    std::unique_ptr<Titles> m_titles;
};
