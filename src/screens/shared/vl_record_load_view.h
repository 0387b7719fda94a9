#pragma once

#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QPointer>
#include <QStackedWidget>

#include <exception>
#include <optional>

class QLabel;
class VLSimpleSquareButton;

// The body of a page that shows one record it must load first: a centred progress ring while it
// loads, the content once loaded, or, when the record cannot be loaded (not found, no connection,
// a route opened without its id), the shared "Oops" / "could not be loaded" message with a button
// back: to the page below, or to `fallbackRoute` when this page is the only one. The message says
// whether the server could not be reached, answered with an error, or the record may have been
// deleted.
class VLRecordLoadView : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Failed };

    explicit VLRecordLoadView(const QString &fallbackRoute, QWidget *parent = nullptr);

    State state() const { return m_state; }
    void showLoading();
    // Shows `content` (owned from now on) in place of any earlier content.
    void showContent(QWidget *content);
    // `why`: none when the server has no such record; otherwise the record may well exist.
    void showLoadFailed(VLLoadFailure why = VLLoadFailure::None);
    QString failureMessage() const;

    // Shows the ring while `fetch` runs, then the failure (with the way back) when it gives no
    // record or fails. Completes with the record, or none (the failure shown, or the view gone
    // meanwhile: the caller checks its own lifetime before it goes on).
    template<typename R>
    QCoro::Task<std::optional<R>> load(QCoro::Task<VLServerRecord<R>> fetch);

    QWidget *content() const { return m_content; }
    VLSimpleSquareButton *backButton() const { return m_back; }

    // As tall as what it shows now, so a column that scrolls around it fits the loaded content.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    static void reportLoadError(const char *what);

    State m_state = State::Loading;
    QString m_fallbackRoute;
    QWidget *m_loading;
    QWidget *m_failed;
    QLabel *m_failedTitle;
    QLabel *m_failedMessage;
    VLLoadFailure m_failure = VLLoadFailure::None;
    VLSimpleSquareButton *m_back;
    QPointer<QWidget> m_content;
};

template<typename R>
QCoro::Task<std::optional<R>> VLRecordLoadView::load(QCoro::Task<VLServerRecord<R>> fetch)
{
    const QPointer<VLRecordLoadView> self(this);
    showLoading();
    VLServerRecord<R> read;
    try {
        read = co_await std::move(fetch);
    } catch (const std::exception &e) {
        reportLoadError(e.what());
    }
    if (!self)
        co_return std::nullopt;
    if (!read.record)
        showLoadFailed(read.failure);
    co_return std::move(read.record);
}
