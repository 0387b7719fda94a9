#pragma once

#include <QLayout>
#include <QList>

// A row that breaks into further lines when its items do not fit side by side (the card groups
// and the page headers). Each line is placed by the line alignment; items are centred vertically
// within their line.
class VLWrapLayout : public QLayout {
public:
    enum class LineAlignment { Start, Center, End, SpaceBetween };

    explicit VLWrapLayout(QWidget *parent = nullptr, int spacing = 10, int lineSpacing = 10);
    ~VLWrapLayout() override;

    void setLineAlignment(LineAlignment alignment);
    LineAlignment lineAlignment() const { return m_alignment; }
    // On, the items stay on one line (a row of options): where they do not fit side by side, the
    // ones whose text can take more lines (height for width) are narrowed, down to their least
    // widths; the layout's least width is all of them side by side at those.
    void setKeepsOneLine(bool oneLine);
    void setItemSpacing(int spacing);
    void setLineSpacing(int spacing);
    int itemSpacing() const { return m_spacing; }
    int lineSpacing() const { return m_lineSpacing; }

    // The number of lines of the last layout pass (tests and callers that size around it).
    int lineCount() const { return m_lines; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int doLayout(const QRect &rect, bool apply) const;
    static void narrowToFit(const QList<QLayoutItem *> &items, QList<int> &widths, int room);

    QList<QLayoutItem *> m_items;
    LineAlignment m_alignment = LineAlignment::Start;
    bool m_oneLine = false;
    int m_spacing;
    int m_lineSpacing;
    mutable int m_lines = 0;
};
