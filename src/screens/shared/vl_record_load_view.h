#pragma once

#include <QPointer>
#include <QStackedWidget>

class QLabel;
class VLSimpleSquareButton;

// The body of a page that shows one record it must load first: a centred progress ring while it
// loads, the content once loaded, or, when the record cannot be loaded (not found, no connection,
// a route opened without its id), the shared "Oops" / "could not be loaded" message with a button
// back: to the page below, or to `fallbackRoute` when this page is the only one.
class VLRecordLoadView : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Failed };

    explicit VLRecordLoadView(const QString &fallbackRoute, QWidget *parent = nullptr);

    State state() const { return m_state; }
    void showLoading();
    // Shows `content` (owned from now on) in place of any earlier content.
    void showContent(QWidget *content);
    void showLoadFailed();

    QWidget *content() const { return m_content; }
    VLSimpleSquareButton *backButton() const { return m_back; }

private:
    State m_state = State::Loading;
    QString m_fallbackRoute;
    QWidget *m_loading;
    QWidget *m_failed;
    QLabel *m_failedTitle;
    QLabel *m_failedMessage;
    VLSimpleSquareButton *m_back;
    QPointer<QWidget> m_content;
};
