// The search's filter model over long lists: its index is made when the list changes (between
// events, before anyone types), and every answer is the one of a plain scan of the list as it
// stands, however the query and the list change.
#include "screens/shared/vl_search_filter_model.h"

#include "support/vl_test_classes.h"

#include <QStringListModel>
#include <QtTest>

namespace {

// Enough names that the index takes more than one slice.
constexpr int kNames = 60000;

QStringList names(const QString &prefix, int count)
{
    const char *const words[] = {"Accountant", "Manager", "Team Lead", "ACCOUNTS", "Sales", "Île Süd"};
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1 %2 %3").arg(prefix, QString::fromUtf8(words[i % 6])).arg(i);
    return out;
}

// The rows a plain case-insensitive scan finds, as the filter should give them.
QStringList scan(const QStringList &list, const QString &query)
{
    QStringList hits;
    if (query.isEmpty())
        return hits;
    for (const QString &text : list) {
        if (text.toLower().contains(query.toLower()))
            hits << text;
    }
    return hits;
}

QStringList shown(const VLSearchFilterModel &filter)
{
    QStringList out;
    for (int row = 0; row < filter.rowCount(); ++row)
        out << filter.index(row, 0).data(Qt::DisplayRole).toString();
    return out;
}

} // namespace

class TestSearchFilterModel : public QObject {
    Q_OBJECT

private slots:
    // The index of a new list is whole once the event loop has turned a few times, with nobody
    // typing; a query that comes sooner is still answered over the whole new list.
    void indexIsMadeWhenTheListChanges()
    {
        QStringListModel source(names("a", kNames));
        VLSearchFilterModel filter;
        filter.setSearchRole(Qt::DisplayRole);
        filter.setSourceModel(&source);
        QTRY_VERIFY(filter.isIndexed());
        filter.setQuery("acc");
        QCOMPARE(filter.rowCount(), kNames / 3);

        filter.setQuery(QString());
        source.setStringList(names("b", kNames));
        QTRY_VERIFY(filter.isIndexed());

        source.setStringList(names("c", kNames + 7));
        filter.setQuery("c 599");
        QCOMPARE(shown(filter), scan(source.stringList(), "c 599"));
    }

    // During a search the list changes: the results become those of the same query over the new
    // list, never rows of the old one.
    void resultsFollowAListThatChangesDuringASearch()
    {
        QStringListModel source(names("a", kNames));
        VLSearchFilterModel filter;
        filter.setSearchRole(Qt::DisplayRole);
        filter.setSourceModel(&source);
        filter.setQuery("sales 1");
        QCOMPARE(shown(filter), scan(source.stringList(), "sales 1"));

        QStringList renamed = names("a", kNames / 2);
        renamed.replace(0, "Sales 1 renamed");
        source.setStringList(renamed);
        for (int row = 0; row < filter.rowCount(); ++row)
            QCOMPARE(filter.mapToSource(filter.index(row, 0)).data().toString(), filter.index(row, 0).data().toString());
        QTRY_COMPARE(shown(filter), scan(renamed, "sales 1"));
    }

    // Typing on narrows the last results, deleting widens them again, and a list that changes in
    // between counts: each step gives what a plain scan gives.
    void everyQueryAnswersAsAScan_data()
    {
        QTest::addColumn<QStringList>("steps"); // a query, or "rename <row> <text>" of the list
        QTest::newRow("typing and deleting") << QStringList{"a", "ac", "acc", "acco", "acc", "ac", "", "M", "MA", "MAN"};
        QTest::newRow("case differs from step to step") << QStringList{"A", "aC", "ACC", "acC"};
        QTest::newRow("letters that change in lower case") << QStringList{"Î", "ÎL", "île s", "ÎLE SÜ"};
        QTest::newRow("a hit renamed while typing") << QStringList{"ac", "rename 0 Nothing", "acc", "rename 3 xx acc xx", "acco", "acc"};
        QTest::newRow("a new text starting another query") << QStringList{"sales", "ales", "les 4", "sales 4"};
    }
    void everyQueryAnswersAsAScan()
    {
        QFETCH(QStringList, steps);
        QStringListModel source(names("x", 600));
        VLSearchFilterModel filter;
        filter.setSearchRole(Qt::DisplayRole);
        filter.setSourceModel(&source);
        for (const QString &step : std::as_const(steps)) {
            if (step.startsWith("rename ")) {
                const QStringList parts = step.split(' ');
                source.setData(source.index(parts[1].toInt()), parts.mid(2).join(' '));
                continue;
            }
            filter.setQuery(step);
            QCOMPARE(shown(filter), scan(source.stringList(), step));
        }
    }
};

static const bool registeredTestSearchFilterModel = vlAddTestClass<TestSearchFilterModel>();

#include "tst_search_filter_model.moc"
