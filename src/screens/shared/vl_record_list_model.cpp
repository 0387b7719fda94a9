#include "screens/shared/vl_record_list_model.h"

#include <QDeadlineTimer>
#include <QStringView>
#include <QTimer>

#include <vector>

namespace {

// One slice of the kept texts between two events: well inside a frame, and short beside the
// building of the dialog or page that starts them, so one over a long list opens about as fast
// as one over a short list.
constexpr int kTitleSliceMs = 3;

} // namespace

struct VLRecordListModel::Titles {
    // The case-folded display texts one after the other; row i's ends where ends[i] says.
    QString text;
    std::vector<qsizetype> ends;
    bool whole = false;
    QTimer slices;
};

VLRecordListModel::VLRecordListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

VLRecordListModel::~VLRecordListModel() = default;

QHash<int, QByteArray> VLRecordListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(UuidRole, QByteArrayLiteral("uuid"));
    names.insert(TitleRole, QByteArrayLiteral("title"));
    names.insert(SubtitleRole, QByteArrayLiteral("subtitle"));
    names.insert(SearchTextRole, QByteArrayLiteral("searchText"));
    return names;
}

void VLRecordListModel::indexTitles()
{
    if (m_titles)
        return;
    m_titles = std::make_unique<Titles>();
    m_titles->slices.setInterval(0);
    connect(&m_titles->slices, &QTimer::timeout, this, [this] {
        if (indexTitlesSlice(kTitleSliceMs))
            m_titles->slices.stop();
    });
    // Any change of the list is a new list, with texts of its own.
    const auto changed = [this] { indexTitlesAgain(); };
    connect(this, &QAbstractItemModel::modelReset, this, changed);
    connect(this, &QAbstractItemModel::rowsInserted, this, changed);
    connect(this, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(this, &QAbstractItemModel::rowsMoved, this, changed);
    connect(this, &QAbstractItemModel::layoutChanged, this, changed);
    connect(this, &QAbstractItemModel::dataChanged, this, changed);
    indexTitlesAgain();
}

bool VLRecordListModel::titlesIndexed() const
{
    return m_titles && m_titles->whole;
}

void VLRecordListModel::indexTitlesAgain()
{
    m_titles->text.clear();
    m_titles->ends.clear();
    m_titles->whole = false;
    // Not even a first slice now: whatever changed the list (a page or dialog being built, a sync
    // landing) has its own turn of the event loop to finish in.
    m_titles->slices.start();
}

bool VLRecordListModel::indexTitlesSlice(int budgetMs)
{
    Titles &titles = *m_titles;
    const int rows = rowCount();
    if (titles.ends.empty())
        titles.ends.reserve(std::size_t(rows));
    const QDeadlineTimer deadline(budgetMs);
    for (int row = int(titles.ends.size()); row < rows; ++row) {
        // Folded as a case-insensitive comparison folds each letter, so a plain comparison of
        // folded texts answers as it does.
        titles.text.append(index(row, 0).data(Qt::DisplayRole).toString().toCaseFolded());
        titles.ends.push_back(titles.text.size());
        // The clock is read now and then: reading it costs more than a row.
        if (row % 64 == 63 && deadline.hasExpired())
            return false;
    }
    titles.whole = true;
    return true;
}

QModelIndexList VLRecordListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                         Qt::MatchFlags flags) const
{
    const Titles *titles = m_titles.get();
    const bool typeAhead = role == Qt::DisplayRole && (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith
                           && !(flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive));
    if (!typeAhead || !titles || !titles->whole || !start.isValid() || start.model() != this || start.column() != 0
        || int(titles->ends.size()) != rowCount())
        return QAbstractListModel::match(start, role, value, hits, flags);

    // The rows from `start` to the end, then (wrapping) those before it, as QAbstractItemModel
    // looks through them.
    const QString prefix = value.toString().toCaseFolded();
    const QStringView all(titles->text);
    QModelIndexList found;
    int from = start.row();
    int to = int(titles->ends.size());
    for (int pass = 0; pass < ((flags & Qt::MatchWrap) ? 2 : 1); ++pass) {
        for (int row = from; row < to && (hits == -1 || found.size() < hits); ++row) {
            const qsizetype begin = row == 0 ? 0 : titles->ends[std::size_t(row) - 1];
            if (all.mid(begin, titles->ends[std::size_t(row)] - begin).startsWith(prefix))
                found.append(index(row, 0));
        }
        from = 0;
        to = start.row();
    }
    return found;
}
