/*
 * Pins down how VLTimestamp reads, writes, orders and converts points in time to the microsecond.
 * Text without a zone counts as local time, text with Z or an offset becomes UTC, and comparisons
 * go by the instant whichever form was read. The expected values assume that the process runs in
 * the Berlin zone; one test switches TZ for a moment and puts it back. VLClock supplies now(), so
 * a test can freeze and step it, and cleanup() releases it. QDateTime is the yardstick for local
 * time across four centuries.
 */
#include "core_tests.h"

#include "models/vl_clock.h"
#include "models/vl_timestamp.h"

#include <QtTest>

#include <ctime>

namespace {

// Builds a time in the process's local zone, so it is a Berlin time only while TZ says so.
QDateTime berlin(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

} // namespace

class TestTimestamp : public QObject {
    Q_OBJECT

private slots:
    // A fixed clock is shared by the whole process. Resetting it here also covers a test that
    // stopped at a failed check.
    void cleanup() { VLClock::reset(); }

    void parsesAndWritesBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // empty: the read must fail

        // The written form has three fraction digits, and six when the microseconds below the
        // millisecond are not zero: .123456 stays, .123000 becomes .123.
        QTest::newRow("micro") << "2024-03-05T08:09:10.123456" << "2024-03-05T08:09:10.123456";
        QTest::newRow("milli") << "2024-03-05T08:09:10.123" << "2024-03-05T08:09:10.123";
        QTest::newRow("one micro") << "2024-03-05T08:09:10.000001" << "2024-03-05T08:09:10.000001";
        QTest::newRow("micro zeros dropped") << "2024-03-05T08:09:10.123000" << "2024-03-05T08:09:10.123";
        QTest::newRow("seconds") << "2024-03-05T08:09:10" << "2024-03-05T08:09:10.000";
        QTest::newRow("date only") << "2024-03-05" << "2024-03-05T00:00:00.000";
        QTest::newRow("compact") << "20240305T080910" << "2024-03-05T08:09:10.000";
        QTest::newRow("space, minutes") << "2024-03-05 08:09" << "2024-03-05T08:09:00.000";
        QTest::newRow("hours only") << "2024-03-05T08" << "2024-03-05T08:00:00.000";
        QTest::newRow("comma fraction") << "2024-03-05T08:09:10,5" << "2024-03-05T08:09:10.500";
        // Digits after the sixth are cut, not rounded: .1234569 gives .123456 and not .123457.
        QTest::newRow("beyond micro dropped") << "2024-03-05T08:09:10.1234569" << "2024-03-05T08:09:10.123456";
        QTest::newRow("Z stays UTC") << "2024-03-05T08:09:10Z" << "2024-03-05T08:09:10.000Z";
        // The offset is applied and then forgotten: 08:09:10 at +01:00 is written as 07:09:10 with
        // Z.
        QTest::newRow("offset to UTC") << "2024-03-05T08:09:10+01:00" << "2024-03-05T07:09:10.000Z";
        QTest::newRow("offset hours") << "2024-03-05T08:09:10.5+01" << "2024-03-05T07:09:10.500Z";
        // A negative offset is added to reach UTC: 00:30 plus 1 h 30 min is 02:00.
        QTest::newRow("negative offset") << "2024-03-05T00:30:00-0130" << "2024-03-05T02:00:00.000Z";
        // Applying the offset can change day, month and year at once: half an hour past midnight
        // on New Year becomes 23:30 of the old year.
        QTest::newRow("offset over midnight") << "2024-01-01T00:30:00+01:00" << "2023-12-31T23:30:00.000Z";
        QTest::newRow("leap day") << "2024-02-29T12:00:00" << "2024-02-29T12:00:00.000";
        // 02:30 does not exist in Berlin that night; the text is still read and written back.
        QTest::newRow("in the spring gap") << "2024-03-31T02:30:00" << "2024-03-31T02:30:00.000";

        // From here on the second column is empty: these texts must be refused as a whole, not
        // read as far as they make sense.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("words") << "yesterday" << "";
        QTest::newRow("one-digit month") << "2024-3-05" << "";
        QTest::newRow("month 13") << "2024-13-01" << "";
        QTest::newRow("no 29 Feb") << "2023-02-29T00:00:00" << "";
        // Midnight at the end of a day has to be written as 00:00 of the next one; hour 24 is not
        // taken.
        QTest::newRow("hour 24") << "2024-03-05T24:00:00" << "";
        QTest::newRow("minute 60") << "2024-03-05T08:60" << "";
        QTest::newRow("second 60") << "2024-03-05T08:09:60" << "";
        QTest::newRow("dangling T") << "2024-03-05T" << "";
        QTest::newRow("dangling point") << "2024-03-05T08:09:10." << "";
        QTest::newRow("zone without time") << "2024-03-05Z" << "";
        QTest::newRow("offset hour 25") << "2024-03-05T08:09:10+25:00" << "";
        QTest::newRow("trailing text") << "2024-03-05T08:09:10Zjunk" << "";
        QTest::newRow("leading blank") << " 2024-03-05" << "";
        QTest::newRow("slashes") << "2024/03/05" << "";
        // The year is in Arabic-Indic digits. QChar::isDigit() accepts those, so a parser has to
        // test for 0 to 9 itself.
        QTest::newRow("other digits") << QString::fromUtf8("٢٠٢٤-03-05") << "";
        // "Z" or the offset follows the time directly, and "Z" is upper case.
        QTest::newRow("lower z") << "2024-03-05T08:09:10z" << "";
        QTest::newRow("space before Z") << "2024-03-05T08:09:10 Z" << "";
        QTest::newRow("space before lower z") << "2024-03-05T08:09:10 z" << "";
        QTest::newRow("space before offset") << "2024-03-05T08:09:10 +01:00" << "";
        QTest::newRow("space before negative offset") << "2024-03-05T08:09:10.5 -0130" << "";
        QTest::newRow("space date, space before Z") << "2024-03-05 08:09 Z" << "";
    }

    void parsesAndWritesBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const std::optional<VLTimestamp> t = VLTimestamp::parse(text);
        if (written.isEmpty()) {
            QVERIFY2(!t, qPrintable(text));
            return;
        }
        QVERIFY2(t, qPrintable(text));
        QCOMPARE(t->toString(), written);
        // A zone in the text decides the kind: a result ending in Z must report UTC, and one
        // without it must stay local.
        QCOMPARE(t->isUtc(), written.endsWith(QLatin1Char('Z')));
        // What is written reads back as the same point in time and the same text.
        const std::optional<VLTimestamp> again = VLTimestamp::parse(written);
        QVERIFY(again);
        QCOMPARE(again->toString(), written);
        // Equal text alone would not show that the instant survived, so the values are compared as
        // well.
        QVERIFY(*again == *t);
    }

    void comparesAsPointsInTime_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order"); // sign of a - b

        QTest::newRow("one microsecond") << "2024-03-05T08:09:10.123456" << "2024-03-05T08:09:10.123457" << -1;
        // Trailing zeros carry no meaning, so the two spellings are one instant.
        QTest::newRow("milli equals micro") << "2024-03-05T08:09:10.123" << "2024-03-05T08:09:10.123000" << 0;
        // The larger fraction belongs to the earlier second; the stamps are one microsecond apart.
        QTest::newRow("across the second") << "2024-03-05T08:09:10.999999" << "2024-03-05T08:09:11" << -1;
        // As text the first is larger; as time it is earlier (07:00Z against 08:00Z).
        QTest::newRow("offset, not text") << "2024-03-05T09:00:00+02:00" << "2024-03-05T08:00:00Z" << -1;
        // Berlin is UTC+1 in March before the switch: 09:00 local is 08:00Z.
        QTest::newRow("local equals UTC") << "2024-03-05T09:00:00" << "2024-03-05T08:00:00Z" << 0;
        QTest::newRow("local after UTC") << "2024-03-05T09:00:00.000001" << "2024-03-05T08:00:00Z" << 1;
        // Summer time: 09:00 local is 07:00Z.
        QTest::newRow("summer local") << "2024-07-05T09:00:00" << "2024-07-05T07:30:00Z" << -1;
        QTest::newRow("year before") << "2023-12-31T23:59:59.999999" << "2024-01-01" << -1;
    }

    void comparesAsPointsInTime()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // value() throws if a row's text cannot be read, so a mistyped row fails instead of
        // comparing empty results.
        const VLTimestamp ta = VLTimestamp::parse(a).value();
        const VLTimestamp tb = VLTimestamp::parse(b).value();
        QCOMPARE(ta < tb, order < 0);
        QCOMPARE(ta == tb, order == 0);
        QCOMPARE(ta > tb, order > 0);
        // The operands are swapped here to show that the operators agree with each other in both
        // directions.
        QCOMPARE(tb < ta, order > 0);
        // microsecondsTo() is positive when its argument is the later one, so its sign is the
        // opposite of the order column.
        QCOMPARE(ta.microsecondsTo(tb) > 0, order < 0);
    }

    void gapTimeMovesForward()
    {
        // The clocks jump from 02:00 to 03:00: 02:30 counts as 03:30 summer time (01:30Z).
        const VLTimestamp gap = VLTimestamp::parse("2024-03-31T02:30:00").value();
        QCOMPARE(gap, VLTimestamp::parse("2024-03-31T01:30:00Z").value());
        // 01:59:59 is still winter time, 00:59:59Z, so the gap time lies 30 minutes and 1 second
        // after it. Moving it back instead of forward would break this.
        QVERIFY(gap > VLTimestamp::parse("2024-03-31T01:59:59").value());
    }

    void nullOrdersFirst()
    {
        const VLTimestamp null;
        // The epoch is microsecond zero. A null stamp that was merely a count of zero would equal
        // it, so null has to be told apart.
        const VLTimestamp real = VLTimestamp::parse("1970-01-01T00:00:00Z").value();
        QVERIFY(null.isNull());
        QVERIFY(null < real);
        QVERIFY(null == VLTimestamp());
        QCOMPARE(null.toString(), QString());
    }

    void nowComesFromTheClock()
    {
        // 2024-03-05T07:09:10.123456Z, which is 08:09:10.123456 in Berlin.
        const qint64 fixed = QDateTime(QDate(2024, 3, 5), QTime(7, 9, 10, 123), Qt::UTC).toMSecsSinceEpoch() * 1000 + 456;
        VLClock::setFixed(fixed);
        const VLTimestamp now = VLTimestamp::now();
        QVERIFY(!now.isUtc());
        QCOMPARE(now.toString(), QStringLiteral("2024-03-05T08:09:10.123456"));
        QCOMPARE(now.toMicrosecondsSinceEpoch(), fixed);

        // The step is in microseconds, so the last digit goes from 6 to 7.
        VLClock::advance(1);
        const VLTimestamp later = VLTimestamp::now();
        QVERIFY(now < later);
        QCOMPARE(now.microsecondsTo(later), qint64(1));
        QCOMPARE(later.toString(), QStringLiteral("2024-03-05T08:09:10.123457"));

        VLClock::reset();
        const VLTimestamp real = VLTimestamp::now();
        // Holds as long as the system clock stands after the fixed moment in March 2024.
        QVERIFY(real > later);
        QCOMPARE(VLTimestamp::parse(real.toString()).value(), real);
    }

    void convertsBetweenZones()
    {
        // Berlin leaves summer time at 01:00Z that night. At 00:30Z the offset is still two hours,
        // hence 02:30 local.
        const VLTimestamp utc = VLTimestamp::parse("2024-10-27T00:30:00.000250Z").value();
        const VLTimestamp local = utc.toLocalTime();
        QCOMPARE(local.toString(), QStringLiteral("2024-10-27T02:30:00.000250"));
        QVERIFY(local == utc);
        QCOMPARE(local.toUtc().toString(), utc.toString());
        // An hour later the clocks have gone back: 02:30 local again, yet later in time.
        const VLTimestamp hourLater = local.addSecs(3600);
        QCOMPARE(hourLater.toString(), QStringLiteral("2024-10-27T02:30:00.000250"));
        QVERIFY(hourLater > local);
        QCOMPARE(VLTimestamp::fromDateTime(berlin(2024, 3, 5, 8, 9, 10)).toString(),
                 QStringLiteral("2024-03-05T08:09:10.000"));
        // A bare date means midnight at its start in local time, not in UTC.
        QCOMPARE(VLTimestamp::fromDate(QDate(1990, 12, 24)).toDateTime(), berlin(1990, 12, 24, 0, 0, 0));
    }

    // Local times are converted with cached offsets of the zone; every result must be the one
    // Qt's local time gives: over the years the cache covers and beyond, and minute by minute
    // around daylight-saving changes (a gap keeps its own rule, tested above).
    void localTimeAgreesWithQt()
    {
        // Takes a wall-clock reading and tests both directions for it. A failed QVERIFY2 or
        // QCOMPARE returns from the lambda only, so the loops carry on and report further
        // readings.
        auto check = [](const QDateTime &wall) {
            const QDate date = wall.date();
            const QTime time = wall.time();
            const QDateTime local(date, time, Qt::LocalTime);
            // The wall reading counted as if it were UTC. Subtracting the zone's offset from it
            // gives the true instant.
            const qint64 naive = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
            // In a gap Qt reports the local time as invalid, and the offset of the day before is
            // used: 02:30 less one hour is 01:30Z, the same as in gapTimeMovesForward().
            const qint64 expected = local.isValid()
                ? local.toMSecsSinceEpoch()
                : naive - qint64(QDateTime::fromMSecsSinceEpoch(naive - 86400000, Qt::LocalTime).offsetFromUtc()) * 1000;
            // A repeated hour may be read as either of its two instants; Qt picks one, and so
            // does the reading, by asking Qt.
            const bool repeated = QDateTime::fromMSecsSinceEpoch(expected + 3600000, Qt::LocalTime).time() == time
                || QDateTime::fromMSecsSinceEpoch(expected - 3600000, Qt::LocalTime).time() == time;
            const QString text = wall.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            const std::optional<VLTimestamp> read = VLTimestamp::parse(text);
            QVERIFY2(read, qPrintable(text));
            // For a repeated hour the instant is left open and only the text is compared below.
            if (!repeated)
                QVERIFY2(read->toMicrosecondsSinceEpoch() == expected * 1000, qPrintable(text));
            QCOMPARE(read->toString(), text + QStringLiteral(".000"));

            // And back: the parts of an instant in local time.
            const QDateTime back = QDateTime::fromMSecsSinceEpoch(naive, Qt::LocalTime);
            const VLTimestamp stamp = VLTimestamp::fromMicrosecondsSinceEpoch(naive * 1000);
            QVERIFY2(stamp.date() == back.date() && stamp.hour() == back.time().hour()
                         && stamp.minute() == back.time().minute() && stamp.second() == back.time().second(),
                     qPrintable(text));
        };
        // The loop variable is in UTC so that its steps are even and never skip or repeat an hour.
        // 7919 minutes are 5 days, 11 hours and 59 minutes, so the time of day shifts with each
        // step and the readings spread over the clock.
        for (QDateTime wall(QDate(1850, 1, 1), QTime(0, 0), Qt::UTC); wall.date().year() < 2250; wall = wall.addSecs(7919 * 60))
            check(wall);
        for (const QDate change : {QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(1980, 4, 6), QDate(1949, 10, 2)}) {
            // Three days before the change to three days after it, in steps of five minutes: 7
            // days of 288 readings, 2016 for each change.
            const QDateTime from(change.addDays(-3), QTime(0, 0), Qt::UTC);
            for (QDateTime wall = from; wall < from.addDays(7); wall = wall.addSecs(5 * 60))
                check(wall);
        }
    }

    // The zone is read again when TZ changes, as the C library does.
    void followsAChangeOfZone()
    {
        const QByteArray zone = qgetenv("TZ");
        // Berlin in summer: 09:00 local is 07:00Z.
        QCOMPARE(VLTimestamp::parse("2024-07-05T09:00:00").value(), VLTimestamp::parse("2024-07-05T07:00:00Z").value());
        qputenv("TZ", "America/New_York");
        // Changing the variable is not enough for the C library, which takes the new zone over
        // when tzset() is called.
        tzset();
        // New York is at UTC-4 in July, so 09:00 there is 13:00Z.
        const VLTimestamp newYork = VLTimestamp::parse("2024-07-05T09:00:00").value();
        const QString backToLocal = VLTimestamp::parse("2024-07-05T13:00:00Z")->toLocalTime().toString();
        // Put back before the comparisons: a failing QCOMPARE returns at once and would leave the
        // remaining tests in the New York zone.
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(newYork, VLTimestamp::parse("2024-07-05T13:00:00Z").value());
        QCOMPARE(backToLocal, QStringLiteral("2024-07-05T09:00:00.000"));
        // The same reading as at the start, to show that offsets kept for New York are not used
        // after the switch back.
        QCOMPARE(VLTimestamp::parse("2024-07-05T09:00:00").value(), VLTimestamp::parse("2024-07-05T07:00:00Z").value());
    }
};

// The Berlin zone has to be set before this runs. The result is Qt Test's count of failures.
int runTimestampTests(int argc, char **argv)
{
    TestTimestamp test;
    return QTest::qExec(&test, argc, argv);
}

#include "timestamp_test.moc"
