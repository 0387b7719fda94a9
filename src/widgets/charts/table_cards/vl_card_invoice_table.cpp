/*
 * Fills one table row with fixed sample data, cell by cell: four texts, the status badge and the
 * buttons. Only the buttons come from the caller. The badge is put together from nested widgets
 * and handed to the row as a single cell.
 */
#include "widgets/charts/table_cards/vl_card_invoice_table.h"

#include "repositories/others/vl_format_date.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The status badge: bold small text in the surface colour on a green pill 24 high. The text is
// centred over the pill's whole height: 5 above and below would leave it less than its line.
QWidget *paidBadge()
{
    // Made without a parent; the constructor passes it straight on to addCell().
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto *pill = new VLCardFrame(cell, 10, VLCardFrame::Shadow::None, VLPaletteRole::lightGreen);
    pill->setFixedHeight(24);
    auto *inner = new QHBoxLayout(pill);
    inner->setContentsMargins(20, 0, 20, 0);
    auto *text = new QLabel(QStringLiteral("Paid"), pill);
    text->setObjectName(QStringLiteral("vlInvoiceStatus"));
    text->setAlignment(Qt::AlignCenter);
    inner->addWidget(text);
    row->addWidget(pill);
    // The stretch takes the spare width of the cell, so the pill stays at the left and is as wide
    // as its text plus 20 on either side.
    row->addStretch(1);
    // The pill resolves its colour at each paint, but the label's style is applied to it and has
    // to be set again when the theme changes.
    VLKitTheme::follow(text, [text] {
        VLTextStyle::applyTo(text, VLTextStyle::smallTextBold(), VLKitTheme::palette().backgroud);
    });
    return cell;
}

} // namespace

VLCardInvoiceTable::VLCardInvoiceTable(const QList<QWidget *> &buttons, QWidget *parent)
    : VLTableRowCard(parent)
{
    setObjectName(QStringLiteral("vlInvoiceRow"));
    const QFont regular = VLTextStyle::withSize(VLTextStyle::textRegular(), 14);
    // Copied from the regular font, so the number differs from the other cells in weight only and
    // keeps their size of 14.
    QFont bold = regular;
    bold.setWeight(QFont::Bold);
    addTextCell(QStringLiteral("#INVO01001"), bold, VLPaletteRole::lightGreen);
    addTextCell(VLFormatDate::formatDate(VLTimestamp::fromDate(QDate(2022, 8, 10))), regular, VLPaletteRole::black);
    addTextCell(VLFormatDate::formatDate(VLTimestamp::fromDate(QDate(2022, 8, 17))), regular, VLPaletteRole::black);
    addTextCell(QStringLiteral("CH 2.494,00"), regular, VLPaletteRole::black);
    addCell(paidBadge());
    addButtonsCell(buttons);
}
