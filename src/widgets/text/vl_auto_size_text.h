#pragma once

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QWidget>

#include <optional>

// Text that wraps within its box and, when it does not fit, is drawn smaller step by step down to
// a minimum size; at the minimum the last line that fits (or the last of the maximum number of
// lines) runs on with the rest of the text and ends in an ellipsis where it is full. A word wider
// than a line is broken by characters where the line is full, or, where words are cut, stands
// alone on its line cut with an ellipsis. Its contents margins stay free.
class VLAutoSizeText : public QWidget {
    Q_OBJECT
public:
    explicit VLAutoSizeText(QWidget *parent = nullptr);
    explicit VLAutoSizeText(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setTextFont(const QFont &font);
    QFont textFont() const { return m_font; }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void setMaxLines(int lines);
    // A word wider than a line is cut at the line's end with "…" instead of broken onto the next
    // line: for a name whose pieces of a word would read as other words.
    void setCutLongWords(bool cut);
    void setMinFontSize(qreal size);
    void setStepGranularity(qreal step);

    // What the last layout chose: the point size drawn, and whether the text was cut.
    qreal effectiveFontSize() const;
    bool isElided() const;
    // The lines as drawn (after wrapping and cutting).
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A text of more than one line asks for the lines it wraps into at its full size (at most the
    // maximum), so a layout gives it room for them instead of one line.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Fit {
        qreal size = 0;
        QStringList lines;
        bool elided = false;
    };
    Fit compute(const QSize &box) const;
    // The lines at this font and width.
    QStringList wrap(const QFont &font, int width) const;
    // The text that follows these first lines of a wrap.
    QString textAfter(const QStringList &lines) const;
    void invalidateFit();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    int m_maxLines = 0;
    bool m_cutLongWords = false;
    qreal m_minSize = 12.0;
    qreal m_step = 1.0;
    mutable bool m_fitValid = false;
    // The text's own size in its font, kept until either changes: a layout asks for the size
    // hint several times in each pass, and each time the text was shaped again.
    mutable std::optional<QSizeF> m_natural;
    mutable Fit m_fit;
    // The fit's lines laid out for drawing, kept until the fit changes: a card under an open
    // dialog is painted again whenever the dialog's results change, and each time its text was
    // laid out anew.
    mutable QList<QStaticText> m_drawn;
};
