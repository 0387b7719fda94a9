#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class VLInkRipple;

// The colour field: a box 44 high outlined in the foreground colour and filled by a swatch of the
// colour (transparent, with its own outline, without one). A tap opens the colour picker as a
// modal dialog; every movement in the picker is reported at once, and "Save color" just closes it.
class VLColorInput : public QAbstractButton {
    Q_OBJECT
public:
    VLColorInput(std::optional<QString> color, std::function<void(const QColor &)> onColorChanged,
                 QWidget *parent = nullptr);

    void setColorText(std::optional<QString> color);
    std::optional<QString> colorText() const { return m_text; }
    // The colour shown, or none.
    std::optional<QColor> color() const { return parseColor(m_text); }

    // Reads a colour text: upper case, every "#" removed, six digits get an opaque "FF" in front,
    // then one hexadecimal number, alpha first. Eight digits are read as they stand ("00000000" is
    // fully transparent); a shorter text that is 0 (written before colours kept their leading
    // zeros) reads as opaque black. Anything that is not a hexadecimal number of at most eight
    // digits gives none.
    static std::optional<QColor> parseColor(const std::optional<QString> &text);
    // The colour text a form stores: eight lower-case hexadecimal digits, alpha first, leading
    // zeros kept, so a see-through colour comes back see-through.
    static QString colorText(const QColor &color);

    // Builds the picker panel (the content of the dialog) for a starting colour.
    static QWidget *createPickerPanel(const QColor &initial, std::function<void(const QColor &)> onColorChanged);

    static constexpr int fieldHeight = 44;

    QSize sizeHint() const override;

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onClicked();

    std::optional<QString> m_text;
    std::function<void(const QColor &)> m_onColorChanged;
    VLInkRipple *m_ripple;
};
