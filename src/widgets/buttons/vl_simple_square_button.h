#pragma once

#include "widgets/kit/vl_kit_color.h"

#include <QAbstractButton>
#include <QCoroTask>

#include <functional>
#include <optional>

class VLCircularProgressIndicator;
class VLInkRipple;

// The standard text button. A tap runs its asynchronous action and shows a busy ring until the
// action has finished; meanwhile further taps start nothing, so an action never runs twice at
// once. An action that fails still ends the busy state (its error is logged, nothing else).
// Without an action the button is drawn in the foreground colour with a green label and ignores
// taps. The busy flag is the only state of the kit's views: it survives new parameters.
class VLSimpleSquareButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
public:
    using Action = std::function<QCoro::Task<>()>;

    VLSimpleSquareButton(const QString &text, Action onTap, bool expanded = false,
                         std::optional<VLKitColor> textColor = std::nullopt,
                         std::optional<VLKitColor> backgroundColor = std::nullopt, QWidget *parent = nullptr);

    // New parameters from a page that rebuilds the button (the busy state stays).
    void setLabel(const QString &translationKey);
    QString label() const { return m_text; }
    // The label as shown (translated).
    QString shownText() const;
    void setOnTap(Action onTap);
    bool hasAction() const { return bool(m_onTap); }
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setTextColor(std::optional<VLKitColor> color);
    void setBackgroundColor(std::optional<VLKitColor> color);

    // The colours of the current look, as drawn.
    QColor fillColor() const;
    QColor labelColor() const;

    bool isBusy() const { return m_busy; }

    // The wide form's width on desktop.
    static constexpr int expandedDesktopWidth = 315;
    static constexpr int buttonHeight = 36;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void busyChanged(bool busy);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onClicked();
    void setBusy(bool busy);
    void updatePolicy();
    static QCoro::Task<> runAction(QPointer<VLSimpleSquareButton> self, Action action);

    QString m_text;
    Action m_onTap;
    bool m_expanded;
    std::optional<VLKitColor> m_textColor;
    std::optional<VLKitColor> m_backgroundColor;
    bool m_busy = false;
    VLCircularProgressIndicator *m_progress;
    VLInkRipple *m_ripple;
};
