// The customer list, profile, documents page and search in both forms, driven through their
// widgets against the local backend (and, for a company's hundred thousand customers, the box).
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/shared/vl_record_list_model.h"
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_card.h"
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_customer_chart_and_documents_widget.h"
#include "screens/home/customers/profile_widgets/desktop_widgets/vl_desktop_customer_data_widget.h"
#include "screens/home/customers/profile_widgets/vl_customer_profile_desktop_infos.h"
#include "screens/home/customers/vl_customer_documents_screen.h"
#include "screens/home/customers/vl_customer_profile_screen.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/home/customers/vl_customers_management_screen.h"
#include "screens/home/customers/widgets/vl_customer_basic_infos_widget.h"
#include "screens/home/customers/widgets/vl_customer_form.h"
#include "screens/home/customers/widgets/vl_customer_search_content.h"
#include "screens/shared/vl_details_card_widget.h"
#include "screens/shared/vl_form_dialog.h"
#include "screens/shared/vl_list_load_failed_view.h"
#include "screens/shared/vl_list_loading_view.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_write_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "support/vl_first_frame.h"
#include "support/vl_held_box_reads.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"
#include "widgets/cards/customers/vl_customer_horizontal_card_widget.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/cards/vl_card_title_value_widget.h"
#include "widgets/charts/table_cards/vl_card_invoice_table.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/charts/vl_bar_chart_widget.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_message_dialog_frame.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_divider_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/scaffold/vl_card_navigator_bar.h"
#include "widgets/scaffold/vl_child_card_navigator_bar.h"

#include "vl_customer_screens_fixture.h"
#include "vl_customers_screens_tests.h"
#include "support/vl_layout_checks.h"
#include "support/vl_screenshot.h"
#include "support/vl_wait.h"
#include "vl_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using Fixture = VLCustomerScreensFixture;

VLTimestamp at(const char *text)
{
    return *VLTimestamp::parse(QString::fromLatin1(text));
}

// A person whose phone and e-mail are longer than a table column or a half of the search
// dialog.
VLCustomerModel withLongContacts()
{
    VLCustomerModel c = Fixture::person(QStringLiteral("cus_long"), QStringLiteral("Maximiliane"),
                                        QStringLiteral("Vandersteen-Oberhollenzer"));
    VLCustomerPhoneModel phone;
    phone.uuid = QStringLiteral("cus_long_phone");
    phone.customer_uuid = c.uuid;
    phone.synchronized_in = c.synchronized_in;
    phone.type = QStringLiteral("Work");
    phone.phone = QStringLiteral("+41 44 123 45 67 / +41 79 765 43 21");
    c.customer_phone.push_back(phone);
    VLCustomerEmailModel email;
    email.uuid = QStringLiteral("cus_long_email");
    email.customer_uuid = c.uuid;
    email.synchronized_in = c.synchronized_in;
    email.type = QStringLiteral("Work");
    email.email = QStringLiteral("maximiliane.vandersteen-oberhollenzer@accounting.velmora-example.test");
    c.customer_email.push_back(email);
    return c;
}

// A company with every part; its names and typed values are words that are also translation
// keys, so a translated one would show.
VLCustomerModel richCompany()
{
    VLCustomerModel c = Fixture::company(QStringLiteral("cus_rich"), QStringLiteral("Customer"));
    c.created_in = at("2021-02-03T04:05:06.000001");
    c.synchronized_in = at("2024-06-07T15:16:17.000002");
    c.relationship = QStringLiteral("Deliverer");
    const auto part = [&](auto &p, const QString &suffix) {
        p.uuid = c.uuid + suffix;
        p.customer_uuid = c.uuid;
        p.synchronized_in = c.synchronized_in;
    };
    c.customer_address[0].additional_address = QStringLiteral("Hinterhaus");
    c.customer_address[0].post_code = QStringLiteral("4051");
    c.customer_address[0].country = QStringLiteral("Switzerland");
    VLCustomerAddressModel second;
    part(second, QStringLiteral("_address2"));
    second.address_type = QStringLiteral("Depot");
    second.city = QStringLiteral("Olten");
    c.customer_address.push_back(second);
    for (const char *type : {"Private", "Business"}) {
        VLCustomerEmailModel e;
        part(e, QStringLiteral("_email_") + QLatin1String(type));
        e.type = QString::fromLatin1(type);
        e.email = QStringLiteral("%1@customer.example").arg(QLatin1String(type).toString().toLower());
        c.customer_email.push_back(e);
    }
    VLCustomerPhoneModel phone;
    part(phone, QStringLiteral("_phone"));
    phone.type = QStringLiteral("Business");
    phone.phone = QStringLiteral("061 111 22 33");
    c.customer_phone.push_back(phone);
    VLCustomerSocialMediaModel social;
    part(social, QStringLiteral("_social"));
    social.type = QStringLiteral("LinkedIn");
    social.name = QStringLiteral("customer-ag");
    c.customer_social_media.push_back(social);
    for (const char *text : {"Deliverer", "Call before noon", "Person"}) {
        VLCustomerNoteModel n;
        part(n, QStringLiteral("_note_") + QString::number(c.customer_note.size()));
        n.note = QString::fromLatin1(text);
        c.customer_note.push_back(n);
    }
    c.customer_contact[0].last_name = QStringLiteral("Keller");
    c.customer_contact[0].email = QStringLiteral("mara@customer.example");
    c.customer_contact[0].title = QStringLiteral("Dr.");
    VLCustomerTaxInformationModel tax;
    part(tax, QStringLiteral("_tax"));
    tax.tax_number = QStringLiteral("CHE-123");
    tax.sales_tax_id_nr = QStringLiteral("DE999");
    c.customer_tax = tax;
    VLCustomerXBillModel xbill;
    part(xbill, QStringLiteral("_xbill"));
    xbill.routing_id_for_customer = QStringLiteral("991-1");
    xbill.customer_supplier_number = QStringLiteral("S-7");
    c.customer_xbill = xbill;
    VLCustomerConditionsModel conditions;
    part(conditions, QStringLiteral("_conditions"));
    conditions.total_discount = QStringLiteral("5");
    conditions.terms_of_payment = QStringLiteral("2");
    conditions.terms_of_shipment = QStringLiteral("Incoterm");
    c.customer_condition = conditions;
    return c;
}

QStringList texts(const QList<VLEditableFieldWidget *> &rows)
{
    QStringList out;
    for (const VLEditableFieldWidget *row : rows)
        out << row->shownTitle() + QStringLiteral(": ") + row->value();
    return out;
}

} // namespace

class TestCustomerList : public QObject {
    Q_OBJECT

private:
    Fixture m_f;

    VLCustomersManagementScreen *openList()
    {
        m_f.openPage(QStringLiteral("/customers_management"));
        return qobject_cast<VLCustomersManagementScreen *>(VLNavigator::instance().currentPage());
    }

    // The shown card or row of a customer, once it shows (`wait` false: as things stand now).
    template<typename Card>
    Card *cardOf(QWidget *page, const QString &uuid, bool wait = true)
    {
        Card *found = nullptr;
        const auto look = [&] {
            for (Card *card : page->findChildren<Card *>()) {
                if (card->uuid() == uuid && card->isVisible())
                    found = card;
            }
            return found != nullptr;
        };
        if (!look() && wait)
            (void)QTest::qWaitFor(look, 2000);
        return found;
    }

    // The vertical scroll bar a person sees on the page (null while none shows).
    static QScrollBar *shownScrollBar(QWidget *page)
    {
        for (QScrollBar *bar : page->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0)
                return bar;
        }
        return nullptr;
    }

    // Which end of the bar's groove (where the handle runs) is clearly darker than the other, as
    // painted: -1 the top, 1 the bottom, 0 neither.
    static int darkerEnd(QScrollBar *bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
        const QImage image = bar->grab().toImage();
        const auto lightness = [&image](int from, int to) {
            double sum = 0;
            int n = 0;
            for (int y = from; y < to; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    sum += QColor(image.pixel(x, y)).lightness();
                    ++n;
                }
            }
            return n ? sum / n : 0.0;
        };
        const int band = 16;
        const double top = lightness(groove.top() + 1, groove.top() + 1 + band);
        const double bottom = lightness(groove.bottom() - band, groove.bottom());
        if (top < bottom - 20)
            return -1;
        return bottom < top - 20 ? 1 : 0;
    }

    // Starts deleting a listed customer from its table row (desktop) or its card's menu.
    bool tapDelete(VLCustomersManagementScreen *list, const QString &uuid)
    {
        if (m_f.desktop()) {
            m_f.customers()->setListView(true);
            auto *row = cardOf<VLTabletCustomerCardWidget>(list, uuid);
            return row && vlClick(row->findChild<QWidget *>(QStringLiteral("vlCustomerRowDelete")));
        }
        auto *card = cardOf<VLCustomerGridCardWidget>(list, uuid);
        if (!card)
            return false;
        card->menu()->showMenu();
        return vlClick(vlShownChild(m_f.app(), QStringLiteral("vlPopupMenuItem_1")));
    }

    VLOkCancelDialogWidget *confirmation()
    {
        (void)QTest::qWaitFor([] { return qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent()) != nullptr; });
        return qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent());
    }

    VLCustomerProfileScreen *openProfile(const QString &uuid)
    {
        m_f.openPage(QStringLiteral("/customers_management/profile"), {{QStringLiteral("uuid"), uuid}});
        auto *profile = qobject_cast<VLCustomerProfileScreen *>(VLNavigator::instance().currentPage());
        if (profile)
            (void)QTest::qWaitFor([&] { return profile->loadView()->state() != VLRecordLoadView::State::Loading; });
        return profile;
    }

    VLCustomerSearchContent *openSearch(VLCustomersManagementScreen *list)
    {
        if (!vlClick(list->findChild<QWidget *>(QStringLiteral("vlCustomersSearchButton"))))
            return nullptr;
        VLCustomerSearchContent *search = nullptr;
        (void)QTest::qWaitFor([&] {
            QWidget *top = m_f.top();
            search = top ? top->findChild<VLCustomerSearchContent *>() : nullptr;
            return search != nullptr;
        });
        return search;
    }

private:
    // `count` customers in the box, loaded in offline mode without a connection as the dashboard
    // starts the load, and waited for until they all show: a busy machine reads them slowly.
    void loadManyInOfflineMode(int count)
    {
        m_f.init(true, false);
        std::vector<VLCustomerModel> many;
        many.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            VLCustomerModel c = Fixture::person(QStringLiteral("cus_%1").arg(i, 6, 10, QLatin1Char('0')),
                                                QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i));
            c.customer_address.clear();
            many.push_back(std::move(c));
        }
        m_f.putInBox(many);
        VLCustomersController *customers = m_f.customers();
        vlStartDetached(customers->getData(), QStringLiteral("the customers' load"));
        // Reading 100,000 customers from the box and showing them took 1.3-2 s while four other
        // builds ran on the machine: the bound leaves room for one fifteen times slower, and a
        // load that hangs fails within it.
        QTRY_VERIFY_WITH_TIMEOUT(customers->customers().size() == std::size_t(count) && !customers->isLoading()
                                     && !customers->isSyncing(),
                                 kVLWaitTimeoutMs * std::max(1, count / 100000));
    }

    // The window at the desktop's least width and a wide one.
    static void desktopWidths()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("960 wide") << 960;
        QTest::newRow("1280 wide") << 1280;
    }

    // withLongContacts() on the server, the window `width` wide.
    VLCustomerModel longContactsOnServer(int width)
    {
        const VLCustomerModel c = withLongContacts();
        m_f.putOnServer({c});
        m_f.app()->resize(width, m_f.app()->height());
        return c;
    }

private slots:
    void initTestCase_data() { Fixture::addForms(); }
    void initTestCase() { m_f.initTestCase(); }
    void init() { m_f.init(); }
    void cleanup() { m_f.cleanup(); }

    // Grid first; the switch shows the table (desktop) or one-line cards, and back.
    void thePresentationsOfTheList()
    {
        VLCustomerModel first = Fixture::person(QStringLiteral("cus_a"), QStringLiteral("Anna"), QStringLiteral("Berg"));
        VLCustomerPhoneModel phone;
        phone.uuid = QStringLiteral("cus_a_phone");
        phone.customer_uuid = first.uuid;
        phone.synchronized_in = first.synchronized_in;
        phone.type = QStringLiteral("Private");
        first.customer_phone.push_back(phone); // no number
        phone.uuid = QStringLiteral("cus_a_phone2");
        phone.phone = QStringLiteral("079 000 00 00");
        first.customer_phone.push_back(phone);
        const VLCustomerModel second = Fixture::company(QStringLiteral("cus_b"), QStringLiteral("Deliverer"));
        m_f.putOnServer({first, second});

        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        // Before the load the body is empty: no card, no table.
        QVERIFY(list->grid());
        QCOMPARE(list->grid()->itemCount(), 0);
        m_f.load();
        QTRY_COMPARE(list->grid()->itemCount(), 2);
        QCOMPARE(list->layoutButton()->iconPath(), VLIconsSVG::vlViewListIcon);
        auto *card = cardOf<VLCustomerGridCardWidget>(list, second.uuid);
        QVERIFY(card);
        // Names are shown as stored, never translated; a customer without e-mail says so.
        QCOMPARE(card->shownName(), QStringLiteral("Deliverer"));
        QCOMPARE(card->shownEmail(), QStringLiteral("empty email"));
        QCOMPARE(card->shownStamp(), VLFormatDate::formatDateWithHours(second.synchronized_in));
        QCOMPARE(card->picture()->source(), VLProfileImageWidget::Source::standBy);
        QVERIFY(!card->picture()->reactsToTaps());
        // The rule under the e-mail is 1.2 thick at the card's design size, and scales with it.
        QVERIFY(card->scale() > 0);
        QVERIFY2(qFuzzyCompare(card->rule()->thickness(), 1.2 * card->scale()),
                 qPrintable(QStringLiteral("%1 at scale %2").arg(card->rule()->thickness()).arg(card->scale())));
        QVERIFY(card->rule()->height() >= card->rule()->thickness());

        QVERIFY(vlClick(list->layoutButton()));
        QVERIFY(m_f.customers()->listView());
        QCOMPARE(list->layoutButton()->iconPath(), VLIconsSVG::vlViewGridIcon);
        if (m_f.desktop()) {
            QVERIFY(list->table());
            QStringList headers;
            for (VLOptionFilterTable *h : list->table()->headers())
                headers << h->title();
            QCOMPARE(headers, (QStringList{"ID", "Name", "Contact", "E-Mail", "Balance", "Last Login", "Action"}));
            auto *row = cardOf<VLTabletCustomerCardWidget>(list, first.uuid);
            QVERIFY(row);
            // "Contact" is the first phone entry's number: empty here although a later one has one.
            QCOMPARE(row->cellTexts(), (QStringList{VLFormatUUID::formatCustomerUUID(first.uuid), "Anna Berg", "", "",
                                                    "CH 2.000,00", VLFormatDate::formatDateWithHours(first.synchronized_in)}));
            // Each cell stands under its header cell: it starts where the header does and is as
            // wide, so every value sits under its title.
            const auto offsets = [row, list] {
                QList<QWidget *> cells = row->findChildren<QWidget *>(QStringLiteral("vlTableRowCell"));
                std::sort(cells.begin(), cells.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
                const QList<VLOptionFilterTable *> headers = list->table()->headers();
                QList<int> out;
                for (int i = 0; i < cells.size() && i < headers.size(); ++i) {
                    const int left = cells[i]->mapTo(list->table(), QPoint(0, 0)).x();
                    out << left - headers[i]->mapTo(list->table(), QPoint(0, 0)).x()
                        << cells[i]->width() - headers[i]->width();
                }
                return out;
            };
            const auto underTheirHeaders = [&] {
                const QList<int> out = offsets();
                return out.size() == 12
                       && std::all_of(out.begin(), out.end(), [](int offset) { return std::abs(offset) <= 1; });
            };
            QTRY_VERIFY2(underTheirHeaders(), qPrintable(QDebug::toString(offsets())));
        } else {
            QVERIFY(list->grid());
            auto *line = cardOf<VLCustomerHorizontalCardWidget>(list, first.uuid);
            QVERIFY(line);
            QCOMPARE(line->shownNumber(), VLFormatUUID::formatCustomerUUID(first.uuid));
            QCOMPARE(line->shownName(), QStringLiteral("Anna Berg"));
        }

        // The mode stays with the controller: a new visit shows it again.
        list = openList();
        QVERIFY(m_f.desktop() ? list->table() != nullptr : list->grid() != nullptr);
        QVERIFY(vlClick(list->layoutButton()));
        QVERIFY(!m_f.customers()->listView());
        QVERIFY(list->grid() && !list->table());
    }

    // The header keeps the list page's own margin of 10 on each side and no more, so its buttons
    // stand where every other list page's do (the app's tour compares the pages).
    void theHeaderKeepsItsSideMargin()
    {
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        VLHeaderOptions *header = list->header();
        QWidget *column = header->parentWidget();
        QTRY_VERIFY(header->isVisible() && column->width() > 100);
        QCOMPARE(header->x(), 10);
        QCOMPARE(column->width() - header->geometry().right() - 1, 10);
    }

    void deleteFromTheListWithCancelThenDelete()
    {
        const VLCustomerModel kept = Fixture::person(QStringLiteral("cus_kept"), QStringLiteral("Ola"), QStringLiteral("Lind"));
        const VLCustomerModel gone = Fixture::person(QStringLiteral("cus_gone"), QStringLiteral("Tim"), QStringLiteral("Frey"));
        m_f.putOnServer({kept, gone});
        m_f.load();
        VLCustomersManagementScreen *list = openList();

        QVERIFY(tapDelete(list, gone.uuid));
        VLOkCancelDialogWidget *dialog = confirmation();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Delete Customer"));
        QCOMPARE(dialog->textParams(), (VLTranslationParams{{QStringLiteral("name"), QStringLiteral("Tim Frey")}}));
        QVERIFY(vlClick(dialog->cancelButton()));
        QTRY_VERIFY(!VLDialog::isOpen());
        QCOMPARE(m_f.serverRows().size(), std::size_t(2));
        QVERIFY(m_f.customers()->findShown(gone.uuid));

        QVERIFY(tapDelete(list, gone.uuid));
        dialog = confirmation();
        QVERIFY(dialog);
        QVERIFY(vlClick(dialog->confirmButton()));
        QTRY_VERIFY(!m_f.customers()->findShown(gone.uuid));
        QCOMPARE(m_f.serverRows().size(), std::size_t(1));
        QVERIFY(m_f.serverRows().count(kept.uuid));
        QTRY_VERIFY(!cardOf<VLCustomerGridCardWidget>(list, gone.uuid, false)
                    && !cardOf<VLTabletCustomerCardWidget>(list, gone.uuid, false));
    }

    // A deleted customer's row leaves the table or grid as the list changes, and every other row
    // in sight keeps its view, moved up to its place: none is built again, and no cell in sight is
    // left blank for the frame painted next.
    void aDeleteKeepsTheOtherRowsInSight()
    {
        std::vector<VLCustomerModel> customers;
        for (int i = 0; i < 12; ++i)
            customers.push_back(Fixture::person(QStringLiteral("cus_%1").arg(i, 2, 10, QLatin1Char('0')),
                                                QStringLiteral("Name%1").arg(i), QStringLiteral("Last")));
        m_f.putOnServer(customers);
        m_f.load();
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        const QString gone = customers[1].uuid;
        QVERIFY(tapDelete(list, gone));
        VLOkCancelDialogWidget *dialog = confirmation();
        QVERIFY(dialog);
        VLVirtualItemView *rows = list->view();
        QVERIFY(rows);
        QTRY_VERIFY(rows->builtItemCount() >= 3 && rows->builtIndexes().first() == 0);
        const QList<int> before = rows->builtIndexes();
        QHash<QString, QWidget *> viewOf;
        for (int index : before)
            viewOf.insert(rows->model()->index(index, 0).data(VLRecordListModel::UuidRole).toString(), rows->itemWidget(index));

        // Told of the change, the views stand as the next paint shows them.
        bool told = false;
        QStringList faults;
        const QMetaObject::Connection follow = connect(rows->model(), &QAbstractItemModel::rowsRemoved, this, [&] {
            told = true;
            for (int index : before) {
                if (index >= rows->itemCount())
                    continue;
                const QString uuid = rows->model()->index(index, 0).data(VLRecordListModel::UuidRole).toString();
                QWidget *view = rows->itemWidget(index);
                if (!view || view->isHidden())
                    faults << QStringLiteral("the cell of row %1 is blank").arg(index);
                else if (viewOf.contains(uuid) && viewOf.value(uuid) != view)
                    faults << QStringLiteral("the row of %1 was built again").arg(uuid);
            }
        });
        QVERIFY(vlClick(dialog->confirmButton()));
        QTRY_VERIFY(!m_f.customers()->findShown(gone));
        disconnect(follow);
        QVERIFY2(told, "the rows were not told of the one row that left");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(rows->itemCount(), 11);
        QTRY_VERIFY(!cardOf<VLTabletCustomerCardWidget>(list, gone, false) && !cardOf<VLCustomerGridCardWidget>(list, gone, false));
    }

    // The list opened from the side menu is whole in its first frame: every card or row in sight
    // is there, none left blank for a later frame.
    void theFirstFrameOfTheListHoldsEveryCardInSight_data()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("grid") << false;
        QTest::newRow("table") << true;
    }
    void theFirstFrameOfTheListHoldsEveryCardInSight()
    {
        QFETCH_GLOBAL(QString, form);
        if (form != QLatin1String("desktop"))
            QSKIP("the side menu of the desktop form");
        QFETCH(bool, table);
        std::vector<VLCustomerModel> customers;
        for (int i = 0; i < 60; ++i)
            customers.push_back(Fixture::person(QStringLiteral("cus_%1").arg(i, 2, 10, QLatin1Char('0')),
                                                QStringLiteral("Name%1").arg(i), QStringLiteral("Last")));
        m_f.putOnServer(customers);
        m_f.load();
        m_f.customers()->setListView(table);
        VLCustomerProfileScreen *profile = openProfile(customers.front().uuid);
        QVERIFY(profile);
        auto *branch = profile->findChild<VLCardNavigatorBar *>(QStringLiteral("vlMenu:User Management"));
        QVERIFY(branch);
        if (!branch->childrenShown())
            QVERIFY(vlClick(branch->tapArea()));
        auto *entry = profile->findChild<VLChildCardNavigatorBar *>(QStringLiteral("vlMenu1:Customer"));
        QVERIFY(entry);

        VLFirstFrames frame;
        QVERIFY(vlClick(entry->tapArea()));
        QWidget *page = VLNavigator::instance().currentPage();
        QVERIFY(page && (qobject_cast<VLCustomersManagementScreen *>(page) || page->findChild<VLCustomersManagementScreen *>()));
        frame.arm(page);
        QTRY_COMPARE(frame.seen(), 1);
        // A screenful: more cards or rows than the page is built with.
        QVERIFY2(frame.lastInSight() >= (table ? 10 : 20), qPrintable(QString::number(frame.lastInSight())));
        QVERIFY2(frame.lastBlank() == 0, qPrintable(QStringLiteral("%1 of %2 cells in sight blank")
                                                        .arg(frame.lastBlank()).arg(frame.lastInSight())));
    }

    // A form opened from a card keeps its customer while the list is refilled around it.
    void actionsKeepTheirCustomerWhileTheListChanges()
    {
        const VLCustomerModel b = Fixture::person(QStringLiteral("cus_b"), QStringLiteral("Bea"), QStringLiteral("Ott"));
        const VLCustomerModel c = Fixture::person(QStringLiteral("cus_c"), QStringLiteral("Cem"), QStringLiteral("Uhl"));
        m_f.putOnServer({b, c});
        m_f.load();
        VLCustomersManagementScreen *list = openList();
        QVERIFY(tapDelete(list, c.uuid));
        VLOkCancelDialogWidget *dialog = confirmation();
        QVERIFY(dialog);
        // Meanwhile another customer is added and the list is refilled.
        VLCustomerModel a = Fixture::person(QStringLiteral("cus_a"), QStringLiteral("Ari"), QStringLiteral("Moe"));
        QCOMPARE(vlWaitFor(m_f.customers()->addCustomer(a)), VLWriteOutcome::Done);
        QVERIFY(vlClick(dialog->confirmButton()));
        QTRY_VERIFY(!m_f.customers()->findShown(c.uuid));
        QVERIFY(m_f.customers()->findShown(a.uuid) && m_f.customers()->findShown(b.uuid));

        // The search keeps its choice through a refill, and shows the chosen customer's values.
        VLCustomerSearchContent *search = openSearch(list);
        QVERIFY(search);
        QVERIFY(vlChoose(search->picker(), b.uuid));
        QCOMPARE(search->chosenUuid(), std::optional<QString>(b.uuid));
        const VLCustomerModel d = Fixture::person(QStringLiteral("cus_0"), QStringLiteral("Dan"), QStringLiteral("Eck"));
        QCOMPARE(vlWaitFor(m_f.customers()->addCustomer(d)), VLWriteOutcome::Done);
        QCOMPARE(search->picker()->value().toString(), b.uuid);
        QCOMPARE(search->picker()->shownText(), QStringLiteral("Bea"));
        QCOMPARE(search->values().first(), VLFormatUUID::formatCustomerUUID(b.uuid));
    }

    void theSearchFillsItsFiveValues()
    {
        VLCustomerModel person = Fixture::person(QStringLiteral("cus_p"), QStringLiteral("Customer"), QStringLiteral("Lang"));
        person.company_name = QStringLiteral("Leftover AG");
        VLCustomerPhoneModel phone;
        phone.uuid = QStringLiteral("cus_p_phone1");
        phone.customer_uuid = person.uuid;
        phone.synchronized_in = person.synchronized_in;
        phone.type = QStringLiteral("Private");
        person.customer_phone.push_back(phone);
        phone.uuid = QStringLiteral("cus_p_phone2");
        phone.phone = QStringLiteral("044 123 45 67");
        person.customer_phone.push_back(phone);
        VLCustomerEmailModel email;
        email.uuid = QStringLiteral("cus_p_email");
        email.customer_uuid = person.uuid;
        email.synchronized_in = person.synchronized_in;
        email.type = QStringLiteral("Private");
        email.email = QStringLiteral("lang@example.com");
        person.customer_email.push_back(email);
        const VLCustomerModel company = Fixture::company(QStringLiteral("cus_q"), QStringLiteral("Quarz AG"));
        m_f.putOnServer({person, company});
        m_f.load();
        VLCustomersManagementScreen *list = openList();
        VLCustomerSearchContent *search = openSearch(list);
        QVERIFY(search);
        QCOMPARE(search->header()->titleLabel()->text(), QStringLiteral("Search Customer"));
        // Every listed customer: a person by first name (never translated), a company by name.
        VLDropDownWidget *picker = search->picker();
        QCOMPARE(picker->count(), 2);
        QStringList items{picker->itemText(0), picker->itemText(1)};
        items.sort();
        QCOMPARE(items, (QStringList{"Customer", "Quarz AG"}));
        QVERIFY(picker->showsHint());
        const bool dialog = m_f.desktop();
        QCOMPARE(search->values(), (QStringList{"", "", "", "", ""}));

        QVERIFY(vlChoose(picker, person.uuid));
        const QString stamp = VLFormatDate::formatDateWithHours(person.synchronized_in);
        // The dialog takes the first phone that has a number; the page the first entry as it is.
        QCOMPARE(search->values(), (QStringList{VLFormatUUID::formatCustomerUUID(person.uuid),
                                                dialog ? "044 123 45 67" : "", "lang@example.com", "3.000,00", stamp}));
        if (dialog) {
            auto *id = search->findChild<VLCardClipboardWidget *>(QStringLiteral("vlSearchValue_customerId"));
            QVERIFY(id);
            QVERIFY(id->copy());
            QVERIFY(!search->findChild<VLCardClipboardWidget *>(QStringLiteral("vlSearchValue_email"))->value()->isEmpty());
        } else {
            QVERIFY(vlClick(search->findChild<QWidget *>(QStringLiteral("vlCustomerSearchClear"))));
            QCOMPARE(search->values(), (QStringList{"", "", "", "", ""}));
            QVERIFY(picker->showsHint());
        }

        // Labels: translated in the dialog, English on the page.
        vlWaitFor(VLRegistry::instance().find<VLThemeController>()->setLocale(QStringLiteral("de_DE")));
        QCoreApplication::processEvents();
        QStringList labels;
        for (const char *name : {"customerId", "contact", "email", "balance", "lastLogin"}) {
            QWidget *view = search->findChild<QWidget *>(QStringLiteral("vlSearchValue_") + QLatin1String(name));
            labels << view->findChild<QLabel *>()->text();
        }
        if (dialog)
            QCOMPARE(labels.first(), QStringLiteral("_DE_Customer ID"));
        else
            QCOMPARE(labels, VLCustomerSearchContent::labels());
        QCOMPARE(picker->itemText(picker->findText(QStringLiteral("Customer"))), QStringLiteral("Customer"));
    }

    // An offline company's start: while its box is still being read the list page shows that it
    // loads, never an empty list; then the box's customers, or, when the box is really empty,
    // the empty page.
    void anOfflineStartShowsTheListLoadingUntilTheBoxIsRead_data()
    {
        QTest::addColumn<int>("inBox");
        QTest::newRow("customers in the box") << 3;
        QTest::newRow("empty box") << 0;
    }
    void anOfflineStartShowsTheListLoadingUntilTheBoxIsRead()
    {
        QFETCH_GLOBAL(QString, form);
        QFETCH(int, inBox);
        cleanup();
        const auto gate = std::make_shared<VLBoxReadGate>();
        const auto letGo = qScopeGuard([gate] { gate->open(); });
        m_f.init(true, false, [gate] {
            return std::make_unique<VLHeldBoxReads<VLCustomerModel, VLCustomerLocalDBRepositoryInterface,
                                                   VLCustomerLocalDBRepository>>(gate);
        });
        std::vector<VLCustomerModel> boxed;
        for (int i = 0; i < inBox; ++i)
            boxed.push_back(Fixture::person(QStringLiteral("cus_%1").arg(i), QStringLiteral("First%1").arg(i),
                                            QStringLiteral("Last%1").arg(i)));
        m_f.putInBox(boxed);

        // The dashboard starts the load; the page is opened while the box is read.
        vlStartDetached(m_f.customers()->getData(), QStringLiteral("customers load"));
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(gate->waiting(), 1);
        QVERIFY(list->loadingView());
        QTRY_VERIFY(list->loadingView()->isVisible());
        QVERIFY(!list->shownBody());
        QVERIFY(!list->loadFailedView()->isVisible());
        VLScreenshot::save(m_f.app(), QStringLiteral("customers_offline_start_loading_%1").arg(form));

        gate->open();
        QTRY_VERIFY(!list->loadingView()->isVisible());
        QTRY_COMPARE(vlDetachedRunning(), 0);
        QVERIFY(!list->loadingView()->isVisible());
        QVERIFY(!list->loadFailedView()->isVisible());
        QCOMPARE(int(m_f.customers()->customers().size()), inBox);
        if (inBox == 0) {
            QVERIFY(!list->shownBody());
            return;
        }
        QVERIFY(list->shownBody());
        QVERIFY(cardOf<VLCustomerGridCardWidget>(list, QStringLiteral("cus_%1").arg(inBox - 1)));
    }

    void aLongValueKeepsItsColumnsGap_data() { desktopWidths(); }

    // In the table a value longer than its column is cut with "…" and leaves as much room before
    // the next column, or the row's buttons, as the column's title does: the e-mail before
    // "Balance" as any other.
    void aLongValueKeepsItsColumnsGap()
    {
        QFETCH(int, width);
        if (!m_f.desktop())
            QSKIP("the table is the desktop form's");
        const VLCustomerModel c = longContactsOnServer(width);
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        m_f.load();
        if (!m_f.customers()->listView())
            QVERIFY(vlClick(list->layoutButton()));
        auto *row = cardOf<VLTabletCustomerCardWidget>(list, c.uuid);
        QVERIFY(row);
        QList<VLAutoSizeText *> cells = row->findChildren<VLAutoSizeText *>(QStringLiteral("vlTableRowCell"));
        std::sort(cells.begin(), cells.end(), [](VLAutoSizeText *a, VLAutoSizeText *b) { return a->x() < b->x(); });
        QCOMPARE(cells.size(), 6);
        const QList<VLOptionFilterTable *> headers = list->table()->headers();
        QCOMPARE(headers.size(), 7);
        VLAutoSizeText *email = cells.at(3);
        QCOMPARE(email->text(), c.customer_email.front().email.value());
        QTRY_VERIFY(email->width() > 0 && email->isElided());
        QVERIFY(email->shownLines().value(0).endsWith(QChar(0x2026)));
        // The last value comes before the row's buttons.
        int buttons = row->width();
        for (QWidget *button : row->buttons())
            buttons = std::min(buttons, button->mapTo(row, QPoint(0, 0)).x());
        buttons = row->mapTo(row->window(), QPoint(buttons, 0)).x();
        for (int i = 0; i < cells.size(); ++i) {
            const QRect text = VLLayoutChecks::textRect(cells.at(i));
            QVERIFY(!text.isEmpty());
            const int titleGap = headers.at(i)->layout()->contentsMargins().right();
            QVERIFY(titleGap > 0);
            const int next = i + 1 < cells.size() ? cells.at(i + 1)->mapTo(row->window(), QPoint(0, 0)).x() : buttons;
            // A pixel of rounding: the cut text is measured to whole pixels.
            QVERIFY2(next - (text.right() + 1) >= titleGap - 1,
                     qPrintable(QStringLiteral("\"%1\" ends %2 px before the next column; its title keeps %3")
                                    .arg(cells.at(i)->shownLines().join(QLatin1Char(' ')))
                                    .arg(next - text.right() - 1)
                                    .arg(titleGap)));
        }
    }

    void theSearchDialogKeepsItsWidth_data() { desktopWidths(); }

    // Choosing a customer fills the values and leaves the dialog as wide as it opened; a value
    // longer than its box is cut with "…" and copied whole.
    void theSearchDialogKeepsItsWidth()
    {
        QFETCH(int, width);
        if (!m_f.desktop())
            QSKIP("the dialog is the desktop form's");
        const VLCustomerModel c = longContactsOnServer(width);
        m_f.load();
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        VLCustomerSearchContent *search = openSearch(list);
        QVERIFY(search);
        VLFormDialog *dialog = nullptr;
        for (QWidget *up = search; up && !dialog; up = up->parentWidget())
            dialog = qobject_cast<VLFormDialog *>(up);
        QVERIFY(dialog);
        // The opening has ended once the dialog is as wide as it asks to be.
        QTRY_VERIFY(dialog->isVisible() && dialog->width() == dialog->sizeHint().width());
        const int opened = dialog->width();

        QVERIFY(vlChoose(search->picker(), c.uuid));
        QCOMPARE(search->values().at(2), c.customer_email.front().email.value());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(dialog->sizeHint().width(), opened);
        QCOMPARE(dialog->width(), opened);
        auto *email = search->findChild<VLCardClipboardWidget *>(QStringLiteral("vlSearchValue_email"));
        QVERIFY(email);
        QVERIFY(email->copy());
        QCOMPARE(QGuiApplication::clipboard()->text(), c.customer_email.front().email.value());
    }

    // A hundred thousand customers open, scroll and are chosen without one widget each.
    void aHundredThousandCustomers()
    {
        cleanup();
        QFETCH_GLOBAL(QString, form);
        Q_UNUSED(form);
        constexpr int count = 100000;
        loadManyInOfflineMode(count);
        QCOMPARE(int(m_f.customers()->customers().size()), count);

        for (bool listView : {false, true}) {
            m_f.customers()->setListView(listView);
            VLCustomersManagementScreen *list = openList();
            VLVirtualItemView *rows = list->table() ? list->table()->rowsView() : static_cast<VLVirtualItemView *>(list->grid());
            QVERIFY(rows);
            QTRY_VERIFY(rows->builtItemCount() > 0);
            QCOMPARE(rows->itemCount(), count);
            QVERIFY2(rows->builtItemCount() < 200, qPrintable(QString::number(rows->builtItemCount())));
            rows->scrollToIndex(count - 1);
            QTRY_VERIFY(rows->builtIndexes().contains(count - 1));
            QVERIFY(rows->builtItemCount() < 200);
        }

        VLCustomersManagementScreen *list = openList();
        VLCustomerSearchContent *search = openSearch(list);
        QVERIFY(search);
        QCOMPARE(search->picker()->count(), count);
        const QString last = QStringLiteral("cus_%1").arg(count - 1, 6, 10, QLatin1Char('0'));
        QVERIFY(vlChoose(search->picker(), last));
        QCOMPARE(search->values().first(), VLFormatUUID::formatCustomerUUID(last));
        QCOMPARE(search->picker()->shownText(), QStringLiteral("First%1").arg(count - 1));
    }

    // On a phone laid out 1400 wide, a hundred thousand customers pass the tallest widget Qt lays
    // out (16,777,215 pixels) in the grid and in the one-line list; scrolled to the end, both show
    // the last customer's card, painted.
    void theLastOfAHundredThousandCustomersIsReached()
    {
        QFETCH_GLOBAL(QString, form);
        if (form != QLatin1String("phone"))
            QSKIP("a phone or tablet page");
        cleanup();
        constexpr int count = 100000;
        loadManyInOfflineMode(count);
        m_f.app()->resize(1400, 900);
        const QString last = QStringLiteral("cus_%1").arg(count - 1, 6, 10, QLatin1Char('0'));

        for (bool listView : {false, true}) {
            m_f.customers()->setListView(listView);
            VLCustomersManagementScreen *list = openList();
            QVERIFY(list);
            QTRY_VERIFY(list->view() && list->view()->builtItemCount() > 0);
            // The page's scroll bar, dragged to its end until the end stays where it is.
            QScrollBar *bar = nullptr;
            QTRY_VERIFY((bar = shownScrollBar(list)) != nullptr);
            int before = -1;
            for (int round = 0; round < 20 && bar->value() != before; ++round) {
                before = bar->value();
                bar->setValue(bar->maximum());
                QCoreApplication::processEvents();
            }
            QWidget *card = listView ? static_cast<QWidget *>(cardOf<VLCustomerHorizontalCardWidget>(list, last))
                                     : static_cast<QWidget *>(cardOf<VLCustomerGridCardWidget>(list, last));
            QVERIFY2(card, listView ? "one-line list" : "grid");
            // The card lies inside the window and is drawn there: more than a blank background.
            const QRect inWindow(card->mapTo(m_f.app(), QPoint(0, 0)), card->size());
            QVERIFY2(m_f.app()->rect().contains(inWindow), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width()).arg(inWindow.height())));
            const QImage shown = m_f.app()->grab(inWindow).toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < shown.height(); y += 2) {
                for (int x = 0; x < shown.width(); x += 2)
                    colours.insert(shown.pixel(x, y));
            }
            QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
        }
    }

    // A page at its top has its scroll bar's handle at the top of the bar, and at its end at the
    // bottom: the darker part of the bar, against the page's background, is there (the customers
    // grid and the customer form).
    void theScrollBarHandleFollowsThePage()
    {
        QFETCH_GLOBAL(QString, form);
        if (form != QLatin1String("phone")) {
            // On desktop the whole frame scrolls when the window is lower than its side menu.
            m_f.load();
            m_f.app()->resize(1280, 500);
            QVERIFY(openList());
            auto *frame = m_f.app()->findChild<QScrollArea *>(QStringLiteral("vlScaffoldScroll"));
            QVERIFY(frame);
            QScrollBar *bar = frame->verticalScrollBar();
            QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
            bar->setValue(0);
            QCOMPARE(darkerEnd(bar), -1);
            bar->setValue(bar->maximum());
            QCOMPARE(darkerEnd(bar), 1);
            return;
        }
        std::vector<VLCustomerModel> some;
        for (int i = 0; i < 60; ++i)
            some.push_back(Fixture::person(QStringLiteral("cus_%1").arg(i, 3, 10, QLatin1Char('0')),
                                           QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)));
        m_f.putOnServer(some);
        m_f.load();
        // Low enough for the form to scroll well past one screen.
        m_f.app()->resize(400, 500);
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        QScrollBar *bar = nullptr;
        QTRY_VERIFY((bar = shownScrollBar(list)) != nullptr);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(darkerEnd(bar), -1);
        bar->setValue(bar->maximum());
        QCOMPARE(darkerEnd(bar), 1);

        VLCustomerScreens::startEditor(std::nullopt);
        QVERIFY(m_f.waitForForm());
        QTRY_VERIFY((bar = shownScrollBar(m_f.top())) != nullptr);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(darkerEnd(bar), -1);
        bar->setValue(bar->maximum());
        QCOMPARE(darkerEnd(bar), 1);
    }

    // On desktop the page frame scrolls the page as one piece, at every window size: one scroll
    // bar shows, lying inside the window, and at its end the list's last row or card and the
    // profile's last part are in the window.
    void theDesktopPageScrollsAsOnePiece_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("window");
        for (const QSize &window : {QSize(1280, 800), QSize(1400, 860), VLApp::desktopMinimumSize()}) {
            for (const char *page : {"table", "grid", "profile"})
                QTest::addRow("%s %dx%d", page, window.width(), window.height()) << QString::fromLatin1(page) << window;
        }
    }
    void theDesktopPageScrollsAsOnePiece()
    {
        QFETCH_GLOBAL(QString, form);
        if (form == QLatin1String("phone"))
            QSKIP("the desktop page frame");
        QFETCH(QString, page);
        QFETCH(QSize, window);
        std::vector<VLCustomerModel> some{richCompany()};
        for (int i = 0; i < 40; ++i)
            some.push_back(Fixture::person(QStringLiteral("cus_%1").arg(i, 3, 10, QLatin1Char('0')),
                                           QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)));
        m_f.putOnServer(some);
        m_f.load();
        m_f.app()->resize(window);
        m_f.customers()->setListView(page == QLatin1String("table"));
        QWidget *shown = nullptr;
        // What must be reachable at the end: the last row or card, or the profile's last part.
        std::function<QRect()> last;
        if (page == QLatin1String("profile")) {
            VLCustomerProfileScreen *profile = openProfile(some.front().uuid);
            QVERIFY(profile);
            shown = profile;
            auto *infos = profile->findChild<VLCustomerProfileDesktopInfos *>();
            QVERIFY(infos);
            last = [infos, this] { return QRect(infos->mapTo(m_f.app(), QPoint(0, 0)), infos->size()); };
        } else {
            VLCustomersManagementScreen *list = openList();
            QVERIFY(list);
            shown = list;
            QTRY_VERIFY(list->view() && list->view()->builtItemCount() > 0);
            VLVirtualItemView *rows = list->view();
            const int count = int(some.size());
            QCOMPARE(rows->itemCount(), count);
            last = [rows, count, this] {
                QWidget *card = rows->itemWidget(count - 1);
                return card && card->isVisible() ? QRect(card->mapTo(m_f.app(), QPoint(0, 0)), card->size()) : QRect();
            };
        }
        const auto bars = [shown] {
            QList<QScrollBar *> found;
            for (QScrollBar *bar : shown->findChildren<QScrollBar *>()) {
                if (bar->orientation() == Qt::Vertical && bar->isVisible())
                    found << bar;
            }
            return found;
        };
        QTRY_COMPARE(bars().size(), 1);
        QScrollBar *bar = bars().first();
        const QRect place(bar->mapTo(m_f.app(), QPoint(0, 0)), bar->size());
        QVERIFY2(m_f.app()->rect().contains(place),
                 qPrintable(QStringLiteral("the bar lies at %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
        // Dragged to its end, again while the page still settles, its end comes into view: the
        // lower edge of the last row or card, or of the profile's last part (a narrow window
        // scrolls the page sideways too, and that part is higher than the window).
        const auto endInView = [&] {
            bar->setValue(bar->maximum());
            const QRect end = last();
            return end.isValid() && end.bottom() >= 0 && end.bottom() < m_f.app()->height();
        };
        QTRY_VERIFY2(endInView(), qPrintable(QStringLiteral("the end lies from %1 to %2 in a window %3 high")
                                                 .arg(last().top()).arg(last().bottom()).arg(m_f.app()->height())));
        QCOMPARE(bars().size(), 1);
        VLScreenshot::save(m_f.app(), QStringLiteral("customers_one_piece_%1_%2x%3").arg(page).arg(window.width()).arg(window.height()));
    }

    // The table's rows cast their shadow whole on the desktop page, also across the page body's
    // left edge beside the side menu: left of a row it fades out a little at each pixel, never
    // cut to the page's colour at once.
    void theRowsShadowsFadeOutWhole()
    {
        QFETCH_GLOBAL(QString, form);
        if (form == QLatin1String("phone"))
            QSKIP("the desktop page frame");
        m_f.putOnServer({Fixture::person(QStringLiteral("cus_a"), QStringLiteral("Ada"), QStringLiteral("Lovelace"))});
        m_f.load();
        m_f.app()->resize(1280, 800);
        m_f.customers()->setListView(true);
        VLCustomersManagementScreen *list = openList();
        QVERIFY(list);
        QTRY_VERIFY(list->view() && list->view()->itemWidget(0) && list->view()->itemWidget(0)->isVisible());
        QCoreApplication::processEvents();
        QWidget *row = list->view()->itemWidget(0);
        QWidget *body = list->findChild<QWidget *>(QStringLiteral("vlScaffoldBody"));
        QVERIFY(body);
        const int edge = body->mapTo(m_f.app(), QPoint(0, 0)).x();
        const QRect place(row->mapTo(m_f.app(), QPoint(0, 0)), row->size());
        // The blur's 15 reach beyond the body's edge.
        constexpr int reach = 15;
        QVERIFY2(place.left() - reach < edge && edge <= place.left(),
                 qPrintable(QStringLiteral("row at %1, body at %2").arg(place.left()).arg(edge)));
        const QImage shot = m_f.app()->grab().toImage();
        const int y = place.center().y();
        const auto level = [&shot, y](int x) { return QColor(shot.pixel(x, y)).lightness(); };
        QVERIFY2(level(place.left() - 3 * reach) - level(place.left() - 1) >= 10, "no shadow beside the row");
        QStringList steps;
        bool cut = false;
        for (int x = place.left() - 1; x > place.left() - 2 * reach; --x) {
            steps << QString::number(level(x));
            cut = cut || qAbs(level(x - 1) - level(x)) > 3;
        }
        QVERIFY2(!cut, qPrintable(QStringLiteral("from the row outwards, the body's edge %1 left of it: ").arg(place.left() - edge)
                                  + steps.join(QLatin1Char(' '))));
    }

    void theProfileShowsEveryPart()
    {
        const VLCustomerModel c = richCompany();
        m_f.putOnServer({c});
        m_f.load();
        VLCustomerProfileScreen *profile = openProfile(c.uuid);
        QVERIFY(profile);
        QCOMPARE(profile->loadView()->state(), VLRecordLoadView::State::Loaded);
        QCOMPARE(profile->findChild<QLabel *>(QStringLiteral("vlCustomerProfileName"))->text(), QStringLiteral("Customer"));
        QCOMPARE(profile->findChild<QLabel *>(QStringLiteral("vlCustomerProfileNumber"))->text(),
                 VLFormatUUID::formatCustomerUUID(c.uuid));
        const QString created = VLFormatDate::formatDate(c.created_in);
        QVERIFY(created != VLFormatDate::formatDate(c.synchronized_in));

        if (m_f.desktop()) {
            auto *panel = profile->findChild<VLDesktopCustomerDataWidget *>();
            QVERIFY(panel);
            QStringList titles;
            for (VLDesktopCard *card : panel->cards())
                titles << card->title();
            QCOMPARE(titles, (QStringList{"Basic Information", "Billing Address", "Depot", "Bank Account", "Tax Information",
                                          "XBill", "Contact", "E-Mails", "Phones", "Social Medias", "Notes"}));
            const QStringList basic = texts(panel->cards().at(0)->findChildren<VLEditableFieldWidget *>());
            QCOMPARE(basic, (QStringList{"Type: Company", "Company Name: Customer", "Relationship: Deliverer",
                                         "Date of Creation: " + created}));
            QCOMPARE(texts(panel->cards().at(1)->findChildren<VLEditableFieldWidget *>()),
                     (QStringList{"Street: Lindenweg", "Additional Address: Hinterhaus", "Post Code: 4051", "City: Basel",
                                  "Country: Switzerland"}));
            QCOMPARE(texts(panel->cards().at(6)->findChildren<VLEditableFieldWidget *>()),
                     (QStringList{"First Name: Mara", "Last Name: Keller", "E-Mail: mara@customer.example"}));
            QCOMPARE(texts(panel->cards().at(10)->findChildren<VLEditableFieldWidget *>()),
                     (QStringList{"Note 1: Deliverer", "Note 2: Call before noon", "Note 3: Person"}));
            // The demonstration column: twelve bars and six identical invoice rows.
            auto *chart = profile->findChild<VLBarChartWidget *>();
            QVERIFY(chart);
            QCOMPARE(chart->values().size(), 12);
            QCOMPARE(chart->values().at(3).value, 0.0);
            QCOMPARE(chart->values().at(7).value, 3400.0);
            QCOMPARE(chart->values().at(9).value, 60.0);
            QCOMPARE(chart->values().at(11).value, 9324.0);
            QStringList tables;
            int rows = 0;
            for (VLTableInvoicesWidget *table : profile->findChildren<VLTableInvoicesWidget *>(QStringLiteral("vlCustomerInvoices"))) {
                tables << table->titleLabel()->text();
                rows += table->rowCount();
            }
            QCOMPARE(tables, (QStringList{"Invoices", "Open Invoices", "Earnings"}));
            QCOMPARE(rows, 6);
            // Rows are built once they come into sight.
            profile->findChildren<VLTableInvoicesWidget *>(QStringLiteral("vlCustomerInvoices")).first()->rowsView()->scrollToIndex(0);
            QTRY_VERIFY(!profile->findChildren<VLCardInvoiceTable *>().isEmpty());
            QCOMPARE(profile->findChildren<VLCardInvoiceTable *>().first()->cellTexts(),
                     (QStringList{"#INVO01001", "10.08.2022", "17.08.2022", "CH 2.494,00"}));

            // In German the fixed choices are translated, what a person typed is not.
            vlWaitFor(VLRegistry::instance().find<VLThemeController>()->setLocale(QStringLiteral("de_DE")));
            profile = openProfile(c.uuid);
            panel = profile->findChild<VLDesktopCustomerDataWidget *>();
            QCOMPARE(texts(panel->cards().at(0)->findChildren<VLEditableFieldWidget *>()),
                     (QStringList{"_DE_Type: _DE_Company", "_DE_Company Name: Customer", "_DE_Relationship: _DE_Deliverer",
                                  "_DE_Date of Creation: " + created}));
            QCOMPARE(panel->cards().at(1)->titleLabel()->text(),
                     QStringLiteral("_DE_Billing Address"));
            QCOMPARE(panel->cards().at(2)->titleLabel()->text(), QStringLiteral("Depot"));
            QCOMPARE(texts(panel->cards().at(10)->findChildren<VLEditableFieldWidget *>()).first(),
                     QStringLiteral("_DE_Note 1: Deliverer"));
            QCOMPARE(texts(panel->cards().at(7)->findChildren<VLEditableFieldWidget *>()).first(),
                     QStringLiteral("Private: private@customer.example"));
        } else {
            QStringList headings;
            for (QLabel *h : profile->findChildren<QLabel *>(QStringLiteral("vlCustomerProfileHeading")))
                headings << h->text();
            QCOMPARE(headings, (QStringList{"Billing Address", "Depot", "Contact Person", "Tax Info", "XBill", "Bank Account",
                                            "Conditions", "Social Media", "Notes", "E-Mails", "Phones"}));
            const QStringList rows = texts(profile->findChildren<VLEditableFieldWidget *>());
            QCOMPARE(rows.mid(0, 4), (QStringList{"Type: Company", "Company Name: Customer", "Relationship: Deliverer",
                                                  "Date of Creation: " + created}));
            QVERIFY(rows.contains(QStringLiteral("Title: Dr.")));
            QVERIFY(rows.contains(QStringLiteral("Terms of Shipment: Incoterm")));
            QVERIFY(rows.contains(QStringLiteral("LinkedIn: customer-ag")));
            QCOMPARE(profile->findChildren<QWidget *>(QStringLiteral("vlCustomerDocumentCard")).size(), 3);
            QVERIFY(profile->findChild<QWidget *>(QStringLiteral("vlCustomerAverageSales")));
        }
    }

    // A company's name in the profile's data: on desktop each card keeps its lines 20 from its
    // sides and 15 apart, and a value stands at the end of its line, whole while the line has
    // room for it; on phones and tablets the line is as wide as the screen.
    void theProfileGivesAValueItsRoom()
    {
        const QString name = QStringLiteral("Alpenblick Hotels AG");
        const VLCustomerModel c = Fixture::company(QStringLiteral("cus_alpen"), name);
        m_f.putOnServer({c});
        m_f.load();
        VLCustomerProfileScreen *profile = openProfile(c.uuid);
        QVERIFY(profile);
        VLEditableFieldWidget *line = nullptr;
        for (VLEditableFieldWidget *row : profile->findChildren<VLEditableFieldWidget *>()) {
            if (row->title() == QLatin1String("Company Name"))
                line = row;
        }
        QVERIFY(line);
        QTRY_VERIFY(line->isVisible() && line->width() > 0);
        if (!m_f.desktop()) {
            QTRY_COMPARE(line->shownValue(), name);
            return;
        }
        VLDesktopCard *card = profile->findChild<VLDesktopCustomerDataWidget *>()->cards().first();
        const QList<VLEditableFieldWidget *> rows = card->rows();
        QVERIFY(rows.contains(line));
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->x(), 20);
            QCOMPARE(card->box()->width() - rows[i]->geometry().right() - 1, 20);
            if (i > 0)
                QCOMPARE(rows[i]->y() - rows[i - 1]->geometry().bottom() - 1, 15);
        }
        // Beside the chart a 1280 px window leaves the line too little room for the whole name:
        // the value takes all the room the label leaves it, and is cut there.
        const QFontMetricsF labelFont(VLTextStyle::smallTextBold());
        const QFontMetricsF valueFont(VLTextStyle::smallText());
        const auto spare = [&] {
            return line->width() - labelFont.horizontalAdvance(line->shownTitle())
                - valueFont.horizontalAdvance(line->shownValue());
        };
        if (line->shownValue() != name)
            QVERIFY2(spare() < 12 + valueFont.horizontalAdvance(QStringLiteral("W")), qPrintable(QString::number(spare())));
        // A wider window gives it the room.
        m_f.app()->resize(1680, 900);
        QTRY_COMPARE(line->shownValue(), name);
    }

    // The profile's figures line up. On desktop the five figure cards draw their texts at one
    // size, the one the card with the least room can show, and every text keeps off its card's
    // sides: at the desktop's least width the longer captions are not drawn smaller than the
    // shorter ones. On phones and tablets the two lines of two cards start and end where the
    // "Average Sales" card below them does, and that card follows as far below as the lines
    // stand apart.
    void theProfileFiguresLineUp_data() { desktopWidths(); }
    void theProfileFiguresLineUp()
    {
        QFETCH(int, width);
        const VLCustomerModel c = Fixture::company(QStringLiteral("cus_alpen"), QStringLiteral("Alpenblick Hotels AG"));
        m_f.putOnServer({c});
        m_f.load();
        m_f.app()->resize(width, m_f.app()->height());
        QTRY_COMPARE(m_f.app()->width(), width);
        VLCustomerProfileScreen *profile = openProfile(c.uuid);
        QVERIFY(profile);
        if (!m_f.desktop()) {
            QWidget *average = nullptr;
            QTRY_VERIFY((average = profile->findChild<QWidget *>(QStringLiteral("vlCustomerAverageSales")))
                        && average->isVisible() && average->width() > 0);
            QCoreApplication::processEvents();
            const auto box = [profile](const QWidget *w) { return QRect(w->mapTo(profile, QPoint(0, 0)), w->size()); };
            QRect cards;
            for (const VLCardTitleValueWidget *card : profile->findChildren<VLCardTitleValueWidget *>())
                cards |= box(card);
            const QString where = QStringLiteral("figures %1, Average Sales %2")
                                      .arg(QDebug::toString(cards), QDebug::toString(box(average)));
            QVERIFY2(cards.left() == box(average).left() && cards.right() == box(average).right(), qPrintable(where));
            QVERIFY2(box(average).top() - cards.bottom() - 1 == 10, qPrintable(where));
            return;
        }
        QList<VLCardTitleValueWidget *> figures;
        QTRY_VERIFY((figures = profile->findChildren<VLCardTitleValueWidget *>()).size() == 5
                    && figures.last()->isVisible() && figures.last()->width() > 0);
        QCoreApplication::processEvents();
        const QFontMetricsF caption(VLTextStyle::mobileH3Regular());
        const QFontMetricsF figure(VLTextStyle::mobileH3Bold());
        QStringList shown;
        for (const VLCardTitleValueWidget *card : std::as_const(figures))
            shown << QStringLiteral("%1 at %2 in %3").arg(card->shownTitle()).arg(card->contentScale()).arg(card->width());
        const QString all = shown.join(QStringLiteral("; "));
        for (const VLCardTitleValueWidget *card : std::as_const(figures)) {
            QVERIFY2(qFuzzyCompare(card->contentScale(), figures.first()->contentScale()), qPrintable(all));
            const qreal text = std::max(caption.horizontalAdvance(card->shownTitle()), figure.horizontalAdvance(card->value()));
            QVERIFY2(text * card->contentScale() <= card->width() - 2 * 5, qPrintable(all));
        }
    }

    // The profile leads to the editor and shows what it saved; delete closes the profile first.
    void theProfileEditsAndDeletes()
    {
        const VLCustomerModel c = Fixture::person(QStringLiteral("cus_pro"), QStringLiteral("Eva"), QStringLiteral("Stern"));
        m_f.putOnServer({c});
        m_f.load();
        VLCustomersManagementScreen *list = openList();
        auto *card = cardOf<VLCustomerGridCardWidget>(list, c.uuid);
        QVERIFY(vlClick(card));
        QTRY_VERIFY(qobject_cast<VLCustomerProfileScreen *>(VLNavigator::instance().currentPage()));
        auto *profile = qobject_cast<VLCustomerProfileScreen *>(VLNavigator::instance().currentPage());
        QTRY_COMPARE(profile->loadView()->state(), VLRecordLoadView::State::Loaded);

        QVERIFY(vlClick(profile->findChild<QWidget *>(QStringLiteral("vlCustomerProfileEdit"))));
        VLCustomerForm *form = m_f.waitForForm();
        QVERIFY(form && form->isEditing());
        QVERIFY(vlType(form->personBlock()->input(QStringLiteral("personal_first_name")), QStringLiteral("lin")));
        QVERIFY(vlClick(form->actionButton()));
        QTRY_VERIFY(!m_f.openForm() || m_f.openForm() != form);
        QTRY_COMPARE(profile->customer()->personal_first_name, std::optional<QString>(QStringLiteral("Evalin")));
        QTRY_COMPARE(profile->findChild<QLabel *>(QStringLiteral("vlCustomerProfileName"))->text(), QStringLiteral("Evalin Stern"));
        QTRY_COMPARE(m_f.stored(c.uuid)->personal_first_name, std::optional<QString>(QStringLiteral("Evalin")));

        QVERIFY(vlClick(profile->findChild<QWidget *>(QStringLiteral("vlCustomerProfileDelete"))));
        VLOkCancelDialogWidget *dialog = confirmation();
        QVERIFY(dialog);
        QCOMPARE(VLNavigator::instance().currentRoute(), QStringLiteral("/customers_management"));
        QVERIFY(vlClick(dialog->cancelButton()));
        QTRY_VERIFY(!VLDialog::isOpen());
        QVERIFY(m_f.stored(c.uuid).has_value());
        QVERIFY(m_f.customers()->findShown(c.uuid));
    }

    // A profile or documents page of a customer that is nowhere says so and leads back.
    void pagesOfAnUnknownCustomer_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("uuid");
        QTest::newRow("profile, unknown") << "/customers_management/profile" << "cus_nowhere";
        QTest::newRow("profile, missing") << "/customers_management/profile" << "";
        QTest::newRow("documents, unknown") << "/customers_management/profile/documents" << "cus_nowhere";
        QTest::newRow("documents, missing") << "/customers_management/profile/documents" << "";
    }

    void pagesOfAnUnknownCustomer()
    {
        QFETCH(QString, route);
        QFETCH(QString, uuid);
        m_f.load();
        QMap<QString, QString> params;
        if (!uuid.isEmpty())
            params.insert(QStringLiteral("uuid"), uuid);
        m_f.openPage(route, params);
        auto *load = VLNavigator::instance().currentPage()->findChild<VLRecordLoadView *>();
        QVERIFY(load);
        QTRY_COMPARE(load->state(), VLRecordLoadView::State::Failed);
        QVERIFY(vlClick(load->backButton()));
        QTRY_COMPARE(VLNavigator::instance().currentRoute(), QStringLiteral("/customers_management"));
    }

    // A profile opened while the server is silent, of a customer whose write had an unknown
    // outcome, says the server could not be reached; once the server answers, it shows what the
    // server holds: the customer as written, or that it is gone.
    void aProfileThatCouldNotLoadFollowsTheSettledWrite_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("edit") << false;
        QTest::newRow("delete") << true;
    }
    void aProfileThatCouldNotLoadFollowsTheSettledWrite()
    {
        QFETCH(bool, deleted);
        VLCustomerModel c = Fixture::person(QStringLiteral("cus_silent"), QStringLiteral("Sina"), QStringLiteral("Still"));
        m_f.putOnServer({c});
        m_f.load();
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = deleted ? QStringLiteral("deleteCustomer") : QStringLiteral("editCustomer");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, dropAnswer);
        VLTestFault drop;
        drop.drop = true;
        drop.operationName = QStringLiteral("getCustomer");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1000, drop);
        if (deleted) {
            VLCustomersManagementScreen *list = openList();
            QVERIFY(tapDelete(list, c.uuid));
            VLOkCancelDialogWidget *dialog = confirmation();
            QVERIFY(dialog);
            QVERIFY(vlClick(dialog->confirmButton()));
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VLMessageDialogFrame *>(VLDialog::topContent()), 10000);
            auto *oops = qobject_cast<VLMessageDialogFrame *>(VLDialog::topContent());
            QCOMPARE(oops->message(), VLWriteMessages::deleteText(VLWriteOutcome::Unknown));
            QVERIFY(vlClick(oops->closeButton()->button()));
        } else {
            c.personal_first_name = QStringLiteral("Sinja");
            QCOMPARE(vlWaitFor(m_f.customers()->editCustomer(c)), VLWriteOutcome::Unknown);
        }
        QTRY_VERIFY(!VLDialog::isOpen());

        VLCustomerProfileScreen *profile = openProfile(c.uuid);
        QVERIFY(profile);
        QCOMPARE(profile->loadView()->state(), VLRecordLoadView::State::Failed);
        QCOMPARE(profile->loadView()->failureMessage(), VLWriteMessages::recordLoadFailed(VLLoadFailure::NoAnswer));

        VLTestBackend::instance().clearFaults();
        if (deleted) {
            QTRY_COMPARE_WITH_TIMEOUT(profile->loadView()->failureMessage(),
                                      VLWriteMessages::recordLoadFailed(VLLoadFailure::None), 10000);
            QCOMPARE(profile->loadView()->state(), VLRecordLoadView::State::Failed);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(profile->loadView()->state(), VLRecordLoadView::State::Loaded, 10000);
            QCOMPARE(profile->customer()->personal_first_name, std::optional<QString>(QStringLiteral("Sinja")));
        }
    }

    void theDocumentsPage()
    {
        const VLCustomerModel c = Fixture::person(QStringLiteral("cus_doc"), QStringLiteral("Udo"), QStringLiteral("Born"));
        m_f.putOnServer({c});
        m_f.load();
        m_f.openPage(QStringLiteral("/customers_management/profile/documents"), {{QStringLiteral("uuid"), c.uuid}});
        auto *page = qobject_cast<VLCustomerDocumentsScreen *>(VLNavigator::instance().currentPage());
        QVERIFY(page);
        QTRY_COMPARE(page->loadView()->state(), VLRecordLoadView::State::Loaded);
        QCOMPARE(page->header()->titleLabel()->text(), QStringLiteral("Documents"));
        const QList<VLIconButton *> buttons = page->header()->findChildren<VLIconButton *>();
        QCOMPARE(buttons.size(), 2);
        for (VLIconButton *button : buttons)
            QVERIFY(!button->hasAction());
    }
};

static const bool registeredTestCustomerList = vlAddCustomersScreensTests<TestCustomerList>();

#include "tst_customer_list.moc"
