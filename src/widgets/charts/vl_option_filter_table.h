#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// A column header of a table: the translated column name and, 5 to its right, two small chevrons
// (up over down) that both run the same action. It keeps no sort state of its own.
class VLOptionFilterTable : public QWidget {
    Q_OBJECT
public:
    enum class Alignment { start, end };

    VLOptionFilterTable(const QString &title, std::function<void()> onTap = {}, Alignment alignment = Alignment::start,
                        QWidget *parent = nullptr);

    QString title() const { return m_title; }
    Alignment alignment() const { return m_alignment; }
    QLabel *titleLabel() const { return m_label; }
    QAbstractButton *upButton() const { return m_up; }
    QAbstractButton *downButton() const { return m_down; }

    // The room a start-aligned column keeps free at its end, before the next column begins; the
    // rows under the header keep the same.
    static constexpr int columnGap = 10;

signals:
    void tapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void fitTitle();

    QString m_title;
    std::function<void()> m_onTap;
    Alignment m_alignment;
    QLabel *m_label;
    QAbstractButton *m_up;
    QAbstractButton *m_down;
};
