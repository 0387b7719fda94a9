#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLabel;
class VLInkRipple;

// The tappable box of a check box: 25 x 25 with the card shadow, a rounded square or a circle
// around a 20 x 20 inner field, and a green check mark while ticked.
class VLRadioButtonBox : public QAbstractButton {
    Q_OBJECT
public:
    VLRadioButtonBox(bool value, bool isSquare, QWidget *parent = nullptr);

    void setValue(bool value);
    bool value() const { return m_value; }
    bool isSquare() const { return m_square; }

    static constexpr int boxSize = 25;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_value;
    bool m_square;
    VLInkRipple *m_ripple;
};

// The check box of the forms: the box and the translated label beside it. Only the box reacts to
// taps; the page keeps the ticked flag and passes it back in.
class VLRadioButton : public QWidget {
    Q_OBJECT
public:
    VLRadioButton(const QString &text, std::function<void()> onTap, bool value, bool isSquare,
                  QWidget *parent = nullptr);

    void setValue(bool value);
    bool value() const;
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setOnTap(std::function<void()> onTap);
    VLRadioButtonBox *box() const { return m_box; }
    QLabel *label() const { return m_label; }

    // The text breaks between words when the button is given less room than the text takes on
    // one line, down to the least width at which it takes two: a row of options stays one row,
    // its longest option on two lines. Its size hint stays the text on one line.
    void setTextWraps(bool wraps);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();

private:
    void restyle();

    QString m_text;
    std::function<void()> m_onTap;
    VLRadioButtonBox *m_box;
    QLabel *m_label;
};
