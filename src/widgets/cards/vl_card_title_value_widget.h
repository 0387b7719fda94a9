#pragma once

#include <QWidget>

#include <optional>

// How a content area is scaled into the box it is shown in.
enum class VLBoxFit { contain, scaleDown, fill, none };

// The figure card: a caption and, below it, the figure in bold green, in a box with the card
// decoration. With flex 0 it is a plain card whose caption is translated and whose content keeps
// a padding of 10; with flex above 0 it expands in its row by that factor, the caption is shown
// untranslated, and the expanding cards of one row draw their texts at one scale.
class VLCardTitleValueWidget : public QWidget {
    Q_OBJECT
public:
    VLCardTitleValueWidget(std::optional<qreal> height, std::optional<qreal> width, VLBoxFit fit,
                           const QString &title, const QString &value, int flex = 0, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString value() const { return m_value; }
    void setValue(const QString &value);
    int flex() const { return m_flex; }
    // The caption as drawn.
    QString shownTitle() const;
    // The scale of the content as drawn at the current size.
    qreal contentScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSizeF naturalContentSize() const;
    // The scale this card's texts would take alone.
    qreal ownScale() const;
    void updateRow();
    // Texts keep off the card's edge, with or without flex.
    int padding() const { return m_flex > 0 ? 8 : 10; }

    std::optional<qreal> m_height;
    std::optional<qreal> m_width;
    VLBoxFit m_fit;
    QString m_title;
    QString m_value;
    int m_flex;
};
