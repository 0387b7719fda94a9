#include "screens/shared/vl_record_tile_widget.h"

#include "screens/shared/vl_record_list_model.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The room the texts keep from the tile's sides.
constexpr int kSide = 10;

QFont titleFont()
{
    return VLTextStyle::withSize(VLTextStyle::nunitoSansBoldH1(), VLPlatformIdentify::isDesktop() ? 18 : 14);
}

} // namespace

VLRecordTileWidget::VLRecordTileWidget(const QModelIndex &row, std::function<void(const QString &)> onOpen,
                                       Options options, QWidget *parent)
    : VLTapWidget(nullptr, {}, parent)
    , m_row(row)
    , m_uuid(row.data(VLRecordListModel::UuidRole).toString())
    , m_options(options)
{
    setObjectName(QStringLiteral("vlRecordTile"));
    auto *card = new VLDecoratedBox;
    card->setObjectName(QStringLiteral("vlRecordTileCard"));
    auto *column = new QVBoxLayout(card);
    // No room taken above and below: a name of two lines and the line under it fill a tile.
    column->setContentsMargins(kSide, 0, kSide, 0);
    column->setSpacing(0);
    m_title = new VLAutoSizeText(card);
    m_title->setObjectName(QStringLiteral("vlRecordTileTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMaxLines(m_titleLines);
    // "LAGERVERWALTU" over "NG NORD" reads as other words: a name breaks only between its words.
    m_title->setCutLongWords(true);
    m_subtitle = new QLabel(card);
    m_subtitle->setObjectName(QStringLiteral("vlRecordTileSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addStretch(1);
    setChild(card);

    // The uuid is the one of the row this tile shows; the record is looked up when it is opened.
    setOnTap([this, onOpen = std::move(onOpen)] {
        // Copied: opening may replace the list, and this tile's row with it.
        const QString uuid = m_uuid;
        if (onOpen)
            onOpen(uuid);
    });
    VLKitTheme::follow(this, [this, card] {
        const VLKitPalette palette = VLKitTheme::palette();
        card->setDecoration(VLDefaultBoxDecorations::shadowGrid({.borderRadius = 10, .color = palette.backgroud}));
        restyle();
    });
}

QString VLRecordTileWidget::shownTitle() const
{
    const QString title = m_row.data(VLRecordListModel::TitleRole).toString();
    return m_options.upperCaseTitle ? title.toUpper() : title;
}

QString VLRecordTileWidget::shownSubtitle() const
{
    return m_row.data(VLRecordListModel::SubtitleRole).toString();
}

void VLRecordTileWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    const QFont font = titleFont();
    m_title->setTextFont(font);
    // Long names are cut after two lines, never drawn smaller.
    m_title->setMinFontSize(font.pixelSize());
    m_title->setColor(palette.black);
    VLTextStyle::applyTo(m_subtitle, VLTextStyle::mobileH3Regular(), palette.black);
    showTexts();
    fitTitleLines();
}

int VLRecordTileWidget::leastWidth(double aspectRatio, const QString &subtitle)
{
    const QFontMetrics count(VLTextStyle::mobileH3Regular());
    // High enough for the two lines that fitTitleLines() then gives the title, above the subtitle.
    const qreal height = 2 * std::ceil(QFontMetricsF(titleFont()).lineSpacing()) + count.height() + 1;
    const int forLines = int(std::ceil(height * aspectRatio));
    return std::max(forLines, count.horizontalAdvance(subtitle) + 2 * kSide + 2);
}

int VLRecordTileWidget::wordsWidth(const QStringList &titles)
{
    const QFontMetrics title(titleFont());
    // Only the longest words (by letters) of the titles are measured: a whole company's names are
    // looked through at once, and one of a few letters less is hardly ever the wider.
    qsizetype longest = 0;
    for (const QString &text : titles) {
        for (const QStringView part : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, part.size());
    }
    QSet<QString> measured;
    int word = 0;
    for (const QString &text : titles) {
        for (const QStringView part : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (part.size() + 3 < longest || measured.contains(part.toString()))
                continue;
            measured.insert(part.toString());
            word = std::max(word, std::min(widestWord, title.horizontalAdvance(part.toString())));
        }
    }
    return word + 2 * kSide + 2;
}

void VLRecordTileWidget::resizeEvent(QResizeEvent *event)
{
    VLTapWidget::resizeEvent(event);
    fitTitleLines();
}

void VLRecordTileWidget::fitTitleLines()
{
    // A second line of the name only where it fits above the subtitle: a name cut to one line
    // keeps no room for another, so the texts stay together in the tile's middle.
    const qreal line = QFontMetricsF(m_title->textFont()).lineSpacing();
    const int room = height() - m_subtitle->sizeHint().height();
    const int lines = std::clamp(int((room + 0.5) / line), 1, 2);
    if (lines != m_titleLines) {
        m_titleLines = lines;
        m_title->setMaxLines(lines);
    }
}

void VLRecordTileWidget::setRow(const QModelIndex &row)
{
    m_row = row;
    m_uuid = row.data(VLRecordListModel::UuidRole).toString();
    showTexts();
}

void VLRecordTileWidget::showTexts()
{
    m_title->setText(shownTitle());
    m_subtitle->setText(shownSubtitle());
}
