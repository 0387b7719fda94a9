/*
 * Shows a calendar with two buttons and turns the way it was closed into an optional date.
 * getDate() opens a fresh picker and suspends until the navigator closes it. "Save" sends a date
 * and time through back(), "Cancel" sends nothing, and getDate() tells them apart by the type of
 * the result.
 */
#include "widgets/dialogs/vl_date_picker_dialog.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QVBoxLayout>

VLDatePickerDialog::VLDatePickerDialog(QWidget *parent)
    : QWidget(parent)
    , m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("vlDatePickerDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new VLDialogPanel(this);
    outer->addWidget(panel, 0, Qt::AlignCenter);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    m_calendar->setObjectName(QStringLiteral("vlDatePickerCalendar"));
    m_calendar->setLocale(QLocale(QLocale::German, QLocale::Switzerland));
    // A change of locale makes the calendar take that locale's first day, so this call has to
    // follow setLocale().
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    // Both end dates can be chosen. A selected date outside the range is moved to the nearer end.
    m_calendar->setDateRange(firstDate(), lastDate());
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setMinimumSize(320, 260);
    layout->addWidget(m_calendar);

    m_cancel = new VLSimpleSquareButton(
        QStringLiteral("Cancel"),
        []() -> QCoro::Task<> {
            // Going back without a value gives getDate() the same null result as a tap outside or
            // Escape, so callers see one kind of "no choice".
            VLNavigator::instance().back();
            co_return;
        },
        false, VLKitColor(VLPaletteRole::lightGreen), VLKitColor(VLPaletteRole::backgroud), panel);
    m_cancel->setObjectName(QStringLiteral("vlDatePickerCancel"));
    m_save = new VLSimpleSquareButton(
        QStringLiteral("Save"),
        [this]() -> QCoro::Task<> {
            // The date is read before back() runs, and the picker is not touched afterwards, since
            // closing may end its life. A choice of 5 March 2024 is sent as that day at 00:00
            // local time.
            VLNavigator::instance().back(QDateTime(m_calendar->selectedDate(), QTime(0, 0)));
            co_return;
        },
        false, std::nullopt, std::nullopt, panel);
    m_save->setObjectName(QStringLiteral("vlDatePickerSave"));
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    VLKitTheme::follow(this, [this] { restyle(); });
}

QCoro::Task<std::optional<QDateTime>> VLDatePickerDialog::getDate()
{
    // Phones and tablets get the same calendar: the toolkit's wheel picker has no Qt counterpart.
    // A tap outside the picker or Escape closes it as "Cancel" does.
    const QVariant result = co_await VLDialog::showDialog(new VLDatePickerDialog(), true);
    // The exact type is compared because QVariant would also convert other values, such as a text,
    // to a date. A null result matches neither type and ends as nullopt.
    if (result.metaType() == QMetaType::fromType<QDateTime>() && result.toDateTime().isValid())
        co_return result.toDateTime();
    // A bare date is accepted too, for instance from an armed answer, and gets the same midnight
    // as "Save" gives.
    if (result.metaType() == QMetaType::fromType<QDate>() && result.toDate().isValid())
        co_return QDateTime(result.toDate(), QTime(0, 0));
    co_return std::nullopt;
}

void VLDatePickerDialog::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // Starting from the calendar's current palette keeps the roles that are not set below.
    QPalette calendarPalette = m_calendar->palette();
    calendarPalette.setColor(QPalette::Base, palette.backgroud);
    calendarPalette.setColor(QPalette::Window, palette.backgroud);
    calendarPalette.setColor(QPalette::AlternateBase, palette.lightGreen);
    calendarPalette.setColor(QPalette::Text, palette.black);
    calendarPalette.setColor(QPalette::WindowText, palette.black);
    calendarPalette.setColor(QPalette::ButtonText, Qt::white);
    calendarPalette.setColor(QPalette::Button, palette.lightGreen);
    calendarPalette.setColor(QPalette::Highlight, palette.lightGreen);
    calendarPalette.setColor(QPalette::HighlightedText, Qt::white);
    m_calendar->setPalette(calendarPalette);
    m_calendar->setFont(VLTextStyle::mobileH3Regular());
    QTextCharFormat header;
    header.setForeground(palette.midGrey);
    header.setFont(VLTextStyle::mobileH4Bold());
    m_calendar->setHeaderTextFormat(header);
    QTextCharFormat weekday;
    weekday.setForeground(palette.black);
    // Qt draws Saturday and Sunday in red by default, so all seven days are set to get one colour.
    for (Qt::DayOfWeek day : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday, Qt::Saturday,
                              Qt::Sunday})
        m_calendar->setWeekdayTextFormat(day, weekday);
    // The navigation bar in the picker's colour.
    if (QWidget *bar = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        // The bar is an internal child of Qt's calendar, found by its object name. If no child has
        // that name, this step is skipped and the calendar still works.
        QPalette barPalette = bar->palette();
        barPalette.setColor(QPalette::Window, palette.lightGreen);
        barPalette.setColor(QPalette::Button, palette.lightGreen);
        barPalette.setColor(QPalette::ButtonText, Qt::white);
        barPalette.setColor(QPalette::WindowText, Qt::white);
        bar->setPalette(barPalette);
        bar->setAutoFillBackground(true);
    }
}
