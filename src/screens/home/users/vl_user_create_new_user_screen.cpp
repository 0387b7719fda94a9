#include "screens/home/users/vl_user_create_new_user_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/users/widgets/vl_user_editor_form.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_page_column.h"

namespace {

VLUserEditorForm *makeForm()
{
    // Read while the page is built: it is the current page then.
    const VLNavigator &nav = VLNavigator::instance();
    const bool edit = nav.parameter(QStringLiteral("type")).value_or(QString()) == QLatin1String("edited");
    // "edited" without a user to load is a user that cannot be loaded, not a new user.
    return new VLUserEditorForm(VLUserEditorForm::Host::Page, edit,
                                edit ? nav.parameter(QStringLiteral("user_uuid")) : std::nullopt);
}

} // namespace

VLUserCreateNewUserScreen::VLUserCreateNewUserScreen(QWidget *parent)
    : QWidget(parent)
    , m_form(makeForm())
{
    setObjectName(QStringLiteral("VLUserCreateNewUserScreen"));
    VLUserScreens::frame(this, new VLPageColumn(m_form), 3);
}
