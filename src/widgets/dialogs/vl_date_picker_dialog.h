#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class VLSimpleSquareButton;

// The date picker: a calendar from 1 January 1900 to 1 January 2100 that starts at today, with
// German (Swiss) month and day names whatever language the interface shows, and the buttons
// "Cancel" and "Save" (translated). It is shown as a modal dialog; "Save" closes it with the
// chosen date; "Cancel", a tap outside the picker and Escape close it without one.
class VLDatePickerDialog : public QWidget {
    Q_OBJECT
public:
    explicit VLDatePickerDialog(QWidget *parent = nullptr);

    // Shows the picker and completes with the chosen date (at midnight), or none when it was
    // closed without a choice.
    static QCoro::Task<std::optional<QDateTime>> getDate();

    QCalendarWidget *calendar() const { return m_calendar; }

    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(2100, 1, 1); }

private:
    void restyle();

    QCalendarWidget *m_calendar;
    VLSimpleSquareButton *m_cancel;
    VLSimpleSquareButton *m_save;
};
