#pragma once

#include <QFont>
#include <QWidget>

// A read-only label/value row: the translated title in bold at the left and the value, unchanged,
// at the right, cut with an ellipsis when it does not fit. It offers no editing. A title that is
// stored data (a type a person chose from no fixed list) is shown as it is when so marked.
class VLEditableFieldWidget : public QWidget {
    Q_OBJECT
public:
    VLEditableFieldWidget(const QString &title, const QString &value, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setValue(const QString &value);
    // True (the default): the title is a translation key.
    void setTitleIsKey(bool isKey);
    // The title's and the value's text styles (by default the bold and regular of the forms).
    void setFonts(const QFont &title, const QFont &value);
    QString title() const { return m_title; }
    // The title as drawn.
    QString shownTitle() const;
    QString value() const { return m_value; }
    // The value as drawn at the current width (possibly cut).
    QString shownValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_value;
    bool m_titleIsKey = true;
    QFont m_titleFont;
    QFont m_valueFont;
};
