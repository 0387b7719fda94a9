/*
 * Shows the employee's documents as pairs of a heading and a dashed box. The constructor settles
 * the list and creates the labels without text; restyle() then fills in texts, fonts and colours,
 * and runs again through the theme's follow(). The documents, headings and boxes are matched by
 * index, so the three lists must stay equally long and in the same order.
 */
#include "screens/home/employees/widgets/vl_emp_documents_view.h"

#include "models/vl_user_model.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "screens/shared/vl_item_list_view.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>
#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

namespace {

// Fixed, so a box keeps its height whichever of the two texts it shows.
constexpr int kBoxHeight = 120;

} // namespace

// A value that is not an array is treated as no documents at all, so the code below can rely on
// having an array.
VLEmpDocumentsView::VLEmpDocumentsView(Json documents, QWidget *parent)
    : QWidget(parent)
    , m_documents(documents.is_array() ? std::move(documents) : Json::array())
{
    setObjectName(QStringLiteral("vlEmpDocumentsView"));
    // With nothing stored, one placeholder titled "Photo" with a new uuid is added, so the view is
    // never blank. It goes into this view's own list.
    if (m_documents.empty()) {
        DocumentModel photo;
        photo.uuid = VLGenerateUuidRepository::docModelUuid();
        photo.title = QStringLiteral("Photo");
        m_documents.push_back(photo.toJson());
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    for (std::size_t i = 0; i < m_documents.size(); ++i) {
        const QString suffix = QString::number(i);
        auto *heading = new QLabel(this);
        heading->setObjectName(QStringLiteral("vlDocumentHeading_") + suffix);
        heading->setWordWrap(true);
        auto *box = new QLabel(this);
        box->setObjectName(QStringLiteral("vlDocumentBox_") + suffix);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(kBoxHeight);
        column->addWidget(heading);
        column->addWidget(box);
        // The extra gap goes between documents: with three of them, after the first and second but
        // not the third.
        if (i + 1 < m_documents.size())
            column->addSpacing(20);
        m_headings.append(heading);
        m_boxes.append(box);
    }
    column->addStretch(1);
    // Registered after the loop, since restyle() walks the labels that the loop creates.
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLEmpDocumentsView::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    for (int i = 0; i < m_headings.size(); ++i) {
        // A title "Passport" gives the heading "Upload Passport"; a document without a title value
        // gives "Upload -".
        const Json &document = m_documents.at(std::size_t(i));
        // The title is what a person typed: it fills the placeholder and is not looked up itself.
        const QString title = VLItemListView::valueText(document, QStringLiteral("title")).value_or(QStringLiteral("-"));
        VLTextStyle::applyTo(m_headings[i], VLTextStyle::mobileH3Bold(), palette.black);
        m_headings[i]->setText(VLKitTheme::text(QStringLiteral("Upload @title"), {{QStringLiteral("title"), title}}));
        // A url value is what marks a document as stored, and it decides the text of the box
        // below.
        const bool stored = VLItemListView::valueText(document, QStringLiteral("url")).has_value();
        VLTextStyle::applyTo(m_boxes[i], VLTextStyle::mobileH3Regular(), palette.midGrey);
        m_boxes[i]->setStyleSheet(QStringLiteral("QLabel { border: 1.5px dashed %1; border-radius: 10px; color: %2; }")
                                      .arg(palette.midGrey.name(), palette.midGrey.name()));
        // Shown as written.
        m_boxes[i]->setText(stored ? QStringLiteral("View File") : QStringLiteral("Upload File"));
    }
}
