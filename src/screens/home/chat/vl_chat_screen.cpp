/*
 * Fills the page frame with a single centred label and lets the label follow the theme.
 */
#include "screens/home/chat/vl_chat_screen.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QLabel>
#include <QVBoxLayout>

VLChatScreen::VLChatScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLChatScreen"));
    // Not a translation key: the word stays English in every language.
    auto *text = new QLabel(QStringLiteral("Chat"));
    text->setObjectName(QStringLiteral("vlChatText"));
    text->setAlignment(Qt::AlignCenter);
    // The label is both the followed widget and the only capture, so the callback does not depend
    // on the page. Font and colour are set here alone.
    VLKitTheme::follow(text, [text] { VLTextStyle::applyTo(text, VLTextStyle::mobileH1Bold(), VLKitTheme::palette().black); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLScaffoldWidget(text, 3, PrimaryMenuOption::chat));
}
