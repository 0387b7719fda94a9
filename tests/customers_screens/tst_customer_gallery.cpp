// Every customer screen in both looks and both forms, as PNG files in the screenshot folder
// (VLScreenshot), so a person can look at them: customers_<screen>_<look>_<form>.png. Each picture
// is checked: not blank, no text cut off, and the two looks differ.
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_registry.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/home/customers/widgets/fields_model/vl_customer_part_kinds.h"
#include "screens/home/customers/widgets/vl_customer_form.h"
#include "screens/home/customers/widgets/vl_customer_search_content.h"
#include "screens/shared/vl_record_load_view.h"
#include "widgets/dialogs/vl_dialog.h"

#include "vl_customer_screens_fixture.h"
#include "vl_customers_screens_tests.h"
#include "support/vl_screenshot.h"

#include <QImage>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>

namespace {

using Fixture = VLCustomerScreensFixture;

// A company with a part of every kind, and a few people.
std::vector<VLCustomerModel> sampleCustomers()
{
    // The uuid given here is also the one the form, profile, documents and search slots open, so
    // renaming it means changing those slots too.
    VLCustomerModel rich = Fixture::company(QStringLiteral("cus_gallery_rich"), QStringLiteral("Alpen Holz AG"));
    // Fills the fields every part shares: its own uuid, the link to its company and the company's
    // sync stamp. With the suffix "_email" the uuid becomes cus_gallery_rich_email. It takes `auto
    // &` because the part models are different types.
    const auto part = [&](auto &p, const char *suffix) {
        p.uuid = rich.uuid + QLatin1String(suffix);
        p.customer_uuid = rich.uuid;
        p.synchronized_in = rich.synchronized_in;
    };
    VLCustomerEmailModel email;
    part(email, "_email");
    email.type = QStringLiteral("Business");
    email.email = QStringLiteral("office@alpenholz.example");
    rich.customer_email.push_back(email);
    VLCustomerPhoneModel phone;
    part(phone, "_phone");
    phone.type = QStringLiteral("Business");
    phone.phone = QStringLiteral("061 555 10 20");
    rich.customer_phone.push_back(phone);
    VLCustomerSocialMediaModel social;
    part(social, "_social");
    social.type = QStringLiteral("LinkedIn");
    social.name = QStringLiteral("alpen-holz");
    rich.customer_social_media.push_back(social);
    VLCustomerNoteModel note;
    part(note, "_note");
    note.note = QStringLiteral("Delivers on Tuesdays");
    rich.customer_note.push_back(note);
    VLCustomerTaxInformationModel tax;
    part(tax, "_tax");
    tax.tax_number = QStringLiteral("CHE-109.322.551");
    // Tax, XBill and conditions are single values that are assigned, so a second one would replace
    // the first; e-mails, phones, social media and notes are lists that grow.
    rich.customer_tax = tax;
    VLCustomerXBillModel xbill;
    part(xbill, "_xbill");
    xbill.routing_id_for_customer = QStringLiteral("991-33");
    rich.customer_xbill = xbill;
    VLCustomerConditionsModel conditions;
    part(conditions, "_conditions");
    conditions.total_discount = QStringLiteral("5");
    conditions.terms_of_payment = QStringLiteral("1");
    rich.customer_condition = conditions;
    // The list takes a copy of the company, so a part added to `rich` after this line would not
    // reach the server.
    std::vector<VLCustomerModel> all{rich};
    const char *names[][2] = {{"Lea", "Meier"}, {"Jon", "Keller"}, {"Ida", "Roth"}, {"Tim", "Frey"}, {"Eva", "Stern"}};
    int i = 0;
    // Numbers the five people cus_gallery_0 to cus_gallery_4, which makes six customers with the
    // company.
    for (const auto &name : names)
        all.push_back(Fixture::person(QStringLiteral("cus_gallery_%1").arg(i++), QString::fromLatin1(name[0]),
                                      QString::fromLatin1(name[1])));
    return all;
}

} // namespace

// Renders the customer screens through the real app window and saves them as pictures. Each slot
// hands `shoot` a screen name and a function that opens the screen; `shoot` loads the sample
// customers once, then runs that function in the light and in the dark look, so both pictures show
// the same data. The opening functions wait until their screen has settled where it loads
// something, since the picture follows soon after. Faults are collected over both looks and
// reported at the end. The fixture is shared by all slots and is set up and cleaned around each
// one.
class TestCustomerGallery : public QObject {
    Q_OBJECT

private:
    Fixture m_f;

    void setLook(bool dark)
    {
        VLThemeController *theme = VLRegistry::instance().find<VLThemeController>();
        // The controller can only toggle, so a call while the wanted look is already on would
        // switch it off.
        if (theme->isDark() != dark)
            QCoro::waitFor(theme->toggleThemeMode());
        QCOMPARE(theme->isDark(), dark);
    }


    // Renders one screen in both looks: `open` shows it (on a fresh list), then the window is saved;
    // a long screen (`alsoEnd`) is saved once more scrolled to its end.
    // Each picture is checked: written, not blank, no text cut off, and the two looks differ.
    void shoot(const QString &screen, const std::function<void()> &open, bool alsoEnd = false)
    {
        VLScreenshotChecks checks;
        // Server first, then the load: the load is what brings these customers into the app.
        m_f.putOnServer(sampleCustomers());
        m_f.load();
        for (bool dark : {false, true}) {
            setLook(dark);
            open();
            // A failed QVERIFY or QCOMPARE inside `open` or `setLook` leaves only that function,
            // so the failure has to be looked up here before a half-opened screen is saved.
            if (QTest::currentTestFailed())
                return;
            // Charts grow in for a moment.
            QTest::qWait(300);
            // The three values are filled in together; the profile in the dark look on a phone
            // gives customers_profile_dark_phone.
            const QString name = QStringLiteral("customers_%1_%2_%3")
                                     .arg(screen, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                          m_f.desktop() ? QStringLiteral("desktop") : QStringLiteral("phone"));
            checks.shoot(m_f.app(), screen, dark, name);
            if (alsoEnd) {
                // Scrolls every visible area under the top widget, because the one holding the
                // long content is not known here; an area with nothing to scroll stays where it
                // is.
                for (QAbstractScrollArea *area : m_f.top()->findChildren<QAbstractScrollArea *>()) {
                    if (area->isVisible())
                        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                }
                QTest::qWait(100);
                // The scrolled picture goes under its own screen name and file name, so it does
                // not replace the one of the top.
                checks.shoot(m_f.app(), screen + QStringLiteral("_end"), dark, name + QStringLiteral("_end"));
            }
            // What the light pass armed or opened must not reach the dark one; the loop below
            // steps back until no dialog is left, however many were stacked.
            VLDialog::resetArmedAnswers();
            // Back to the list alone for the next look.
            while (VLDialog::isOpen())
                VLNavigator::instance().back();
        }
        // One line per fault, so a bad picture does not hide the faults of the others.
        QVERIFY2(checks.faults().isEmpty(), qPrintable(checks.faults().join(QLatin1Char('\n'))));
    }

    void openList(bool listView)
    {
        // The controller keeps this mode between visits, so every caller states it, and it is set
        // before the page opens.
        m_f.customers()->setListView(listView);
        m_f.openPage(QStringLiteral("/customers_management"));
    }

private slots:
    // Fills the global data table, so QtTest runs every slot once per form.
    void initTestCase_data() { Fixture::addForms(); }
    void initTestCase() { m_f.initTestCase(); }
    void init() { m_f.init(); }
    void cleanup() { m_f.cleanup(); }

    void listAsGrid()
    {
        shoot(QStringLiteral("list_grid"), [&] { openList(false); });
    }

    // The same mode shows a table on desktop and one-line cards on a phone.
    void listAsTableOrLines()
    {
        shoot(QStringLiteral("list_rows"), [&] { openList(true); });
    }

    void newCustomerForm()
    {
        shoot(QStringLiteral("form_new"), [&] {
            openList(false);
            // No uuid means a new customer; the editor opens over the list.
            VLCustomerScreens::startEditor(std::nullopt);
            QVERIFY(m_f.waitForForm());
        });
    }

    // The form of a company with every group shown.
    void companyFormWithEveryGroup()
    {
        shoot(QStringLiteral("form_company"), [&] {
            openList(false);
            VLCustomerScreens::startEditor(QStringLiteral("cus_gallery_rich"));
            VLCustomerForm *form = m_f.waitForForm();
            // The pointer is used on the next line, so a form that never came must end the
            // function here.
            QVERIFY(form);
            QCOMPARE(form->loadView()->state(), VLRecordLoadView::State::Loaded);
            // `offered` is asked again just before each `add`, since the earlier additions have
            // changed the controller it reads.
            for (const VLCustomerPartKind &kind : VLCustomerPartKinds::all()) {
                if (kind.offered(*form->newCustomerController()))
                    kind.add(*form->newCustomerController());
            }
        }, true);
    }

    void profile()
    {
        shoot(QStringLiteral("profile"), [&] {
            m_f.openPage(QStringLiteral("/customers_management/profile"), {{QStringLiteral("uuid"), QStringLiteral("cus_gallery_rich")}});
            auto *load = VLNavigator::instance().currentPage()->findChild<VLRecordLoadView *>();
            // Polls until the record is there; otherwise the picture could show the page still
            // loading.
            QTRY_COMPARE(load->state(), VLRecordLoadView::State::Loaded);
        }, true);
    }

    void profileThatCannotBeLoaded()
    {
        shoot(QStringLiteral("profile_not_loaded"), [&] {
            // No sample customer has this uuid, so the load must end as Failed, and the wait below
            // is for that state.
            m_f.openPage(QStringLiteral("/customers_management/profile"), {{QStringLiteral("uuid"), QStringLiteral("cus_nowhere")}});
            auto *load = VLNavigator::instance().currentPage()->findChild<VLRecordLoadView *>();
            QTRY_COMPARE(load->state(), VLRecordLoadView::State::Failed);
        });
    }

    void documents()
    {
        shoot(QStringLiteral("documents"), [&] {
            m_f.openPage(QStringLiteral("/customers_management/profile/documents"),
                         {{QStringLiteral("uuid"), QStringLiteral("cus_gallery_rich")}});
            auto *load = VLNavigator::instance().currentPage()->findChild<VLRecordLoadView *>();
            QTRY_COMPARE(load->state(), VLRecordLoadView::State::Loaded);
        });
    }

    void search()
    {
        shoot(QStringLiteral("search"), [&] {
            openList(false);
            VLCustomerScreens::openSearch();
            VLCustomerSearchContent *search = nullptr;
            // The search is looked up anew on each try, and the top widget may still be null while
            // it opens.
            QTRY_VERIFY((search = m_f.top() ? m_f.top()->findChild<VLCustomerSearchContent *>() : nullptr));
            // Choosing the company fills the value fields, so the picture shows them with content.
            search->choose(QStringLiteral("cus_gallery_rich"));
        });
    }
};

// The initialiser runs while the program's statics are set up, which registers the class before
// main starts.
static const bool registeredTestCustomerGallery = vlAddCustomersScreensTests<TestCustomerGallery>();

#include "tst_customer_gallery.moc"
