#pragma once

#include <QObject>
#include <QString>

// The text of a text field kept by a page or controller, so the page can read and set it at any
// time (the customer editor fills its fields this way). Fields bound to one controller show the
// same text.
class VLTextEditingController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit VLTextEditingController(const QString &text = QString(), QObject *parent = nullptr)
        : QObject(parent)
        , m_text(text)
    {
    }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (m_text == text)
            return;
        m_text = text;
        emit textChanged(m_text);
    }
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};
