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
    // From the top of the up chevron to the top of the down one, whatever the number of lines of
    // the title: the pair is one sign, centred on the title, never spread over its height.
    static constexpr int kChevronStep = 14;

    // The largest size (kFullSize down to kLeastSize) at which every word of the title fits the
    // header's width now.
    int fittingSize() const { return m_fittingSize; }
    // The size the title is drawn at, at most: the headers of one table share the size the
    // narrowest of them needs, so a head's titles are all of one size.
    void setSharedSize(int size);

    static constexpr int kFullSize = 16;
    static constexpr int kLeastSize = 10;

signals:
    void tapped();
    void fittingSizeChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void fitTitle();
    void showTitle();
    int titleRoom() const;

    QString m_title;
    std::function<void()> m_onTap;
    Alignment m_alignment;
    QLabel *m_label;
    QAbstractButton *m_up;
    QAbstractButton *m_down;
    int m_fittingSize = kFullSize;
    int m_sharedSize = kFullSize;
};
