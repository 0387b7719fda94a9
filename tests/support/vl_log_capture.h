#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QLoggingCategory;

// Collects the log messages written while it lives: of one category, or of every category.
// Tests check with it what was said, and prove that no secret reaches any log line:
//
//   VLLogCapture log;
//   ... the code under test ...
//   QVERIFY(!log.contains(password));
//
// While it lives, the captured Velmora categories log every level, debug included, so a secret
// in a message that is normally filtered out is found too. Messages still reach the test's
// output. Captures nest; messages come from any thread.
class VLLogCapture {
public:
    VLLogCapture();
    explicit VLLogCapture(const QLoggingCategory &category);
    ~VLLogCapture();
    VLLogCapture(const VLLogCapture &) = delete;
    VLLogCapture &operator=(const VLLogCapture &) = delete;

    QStringList lines() const;
    // The lines written as warnings or worse (critical, fatal): what Qt says went wrong, without
    // the debug and info lines a logging rule may switch on.
    QStringList warnings() const;
    // Every line, joined by line breaks.
    QString all() const;
    // Whether any line contains `text`.
    bool contains(const QString &text) const;

private:
    void start();

    QByteArray m_category; // empty: every category
    VLLogCapture *m_outer = nullptr;
    struct Line {
        QtMsgType type;
        QString text;
    };
    QList<Line> m_lines;
    friend struct VLLogCaptureAccess;
};
