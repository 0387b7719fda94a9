#pragma once

#include "widgets/input_fields/vl_text_field_widget.h"

#include <QAbstractButton>
#include <QDateTime>

#include <functional>
#include <optional>

class VLInkRipple;

// The date field of the forms: a box as high as the text fields and drop-downs, outlined in light
// grey, showing the date as "dd.MM.yyyy" (or "DD.MM.YYYY" without one) and a calendar glyph. A
// tap opens the date picker and reports the picked date; closing the picker without a choice
// reports nothing. The page keeps the date and passes it back in.
class VLDatePickerFieldWidget : public QAbstractButton {
    Q_OBJECT
public:
    VLDatePickerFieldWidget(std::optional<QDateTime> date, std::function<void(const QDateTime &)> onChanged,
                            QWidget *parent = nullptr);

    void setDate(std::optional<QDateTime> date);
    std::optional<QDateTime> date() const { return m_date; }
    void setOnChanged(std::function<void(const QDateTime &)> onChanged);
    // The text shown now.
    QString shownText() const;

    static constexpr int fieldHeight = VLTextFieldWidget::fieldHeight;

    QSize sizeHint() const override;
    // Room for a whole date (or its pattern) beside the calendar glyph.
    QSize minimumSizeHint() const override;

signals:
    void changed(const QDateTime &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onClicked();

    std::optional<QDateTime> m_date;
    std::function<void(const QDateTime &)> m_onChanged;
    VLInkRipple *m_ripple;
};
