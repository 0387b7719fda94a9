#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class VLCloseDialogWidget;
class VLDialogPanel;
class VLPageColumn;

// The desktop frame of a form or search: a rounded panel in the surface colour, a given share of
// the window wide and (when given) high, centred in the window by the dialog service; without a height share it is as high as its content, never higher than nine
// tenths of the window, and follows the content as it grows or shrinks. The content scrolls
// vertically inside the panel. The round close button sits on the panel's upper right corner and
// closes the dialog without a result. The content itself does not scroll: the frame puts it in a
// VLPageColumn.
class VLFormDialog : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    VLFormDialog(QWidget *content, qreal widthShare, std::optional<qreal> heightShare = std::nullopt,
                 QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    VLCloseDialogWidget *closeButton() const { return m_close; }
    VLDialogPanel *panel() const { return m_panel; }

    QSize sizeHint() const override;

protected:
    // A content that changes what it needs (loaded, grown) asks the dialog to be sized again.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize windowSize() const;

    QPointer<QWidget> m_content;
    qreal m_widthShare;
    std::optional<qreal> m_heightShare;
    VLDialogPanel *m_panel;
    VLPageColumn *m_column = nullptr;
    VLCloseDialogWidget *m_close;
};
