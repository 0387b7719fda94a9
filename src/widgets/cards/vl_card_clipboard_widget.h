#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class VLTapWidget;

// A caption over a value box that copies its value: a tap on a non-empty value puts it on the
// clipboard and shows for one second a snack bar "@value copied" (with the translated caption in
// place of "@value") above the value. An empty value ignores taps. A value longer than its box is
// shown cut with "…" and copied whole.
class VLCardClipboardWidget : public QWidget {
    Q_OBJECT
public:
    VLCardClipboardWidget(const QString &title, std::optional<QString> value, QWidget *parent = nullptr);

    void setValue(std::optional<QString> value);
    std::optional<QString> value() const { return m_value; }
    QString title() const { return m_title; }
    VLTapWidget *valueBox() const { return m_tap; }

    // Copies the value and shows the snack bar; false (and nothing happens) without a value.
    bool copy();

    static constexpr int boxHeight = 36;

signals:
    void copied(const QString &value);

private:
    void restyle();

    QString m_title;
    std::optional<QString> m_value;
    QLabel *m_caption;
    QLabel *m_valueLabel;
    VLTapWidget *m_tap;
};
