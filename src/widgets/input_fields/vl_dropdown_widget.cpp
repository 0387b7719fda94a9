#include "widgets/input_fields/vl_dropdown_widget.h"

#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_decorated_box.h"
#include "widgets/vl_default_decorations.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kChevron = 14;
// The chosen entry's text stands this far in from the field's edge, and so do the open list's.
constexpr int kTextInset = 12;
// Between the text and the chevron.
constexpr int kChevronGap = 6;

QString shownTextOf(const VLDropDownItem &item)
{
    return item.verbatim ? item.text : VLKitTheme::text(item.text);
}

// A closed list leaves the wheel to the form around it, which scrolls: its value changes only
// from the open list or the keyboard, never under a pointer passing over it.
class VLWheelPassOn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        // Ignored, the wheel goes on to the parent widgets.
        event->ignore();
        return true;
    }
};
// The open list drops below the field, as tall as ten entries. The style's other list, laid over the
// field around the chosen entry, is first made as tall and as wide as all its entries: it measures
// every text of a long choice (a whole company's customers) each time it opens.
class VLDropBelowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
// An entry of the open list: its text in line with the field's text above it, and each entry as
// high as a line with room above and below, instead of a menu's narrow rows that put the text
// against the card's edge. A text longer than the list is wide is cut at its end with "…", and
// its tooltip tells it whole.
class VLDropDownEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem entry(option);
        initStyleOption(&entry, index);
        // As wide as the list, which sets its own width: an entry wider than the list would reach
        // past its edge, cut there without "…".
        return QSize(2 * kTextInset, entry.fontMetrics.height() + 12);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem entry(option);
        initStyleOption(&entry, index);
        const bool chosen = entry.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        if (chosen)
            painter->fillRect(entry.rect, entry.palette.color(QPalette::Highlight));
        painter->save();
        painter->setFont(entry.font);
        painter->setPen(entry.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect(entry), Qt::AlignVCenter | Qt::AlignLeft, drawnText(entry));
        painter->restore();
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (!event || event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem entry(option);
        initStyleOption(&entry, index);
        if (drawnText(entry) != entry.text)
            QToolTip::showText(event->globalPos(), entry.text, view, entry.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    static QRect textRect(const QStyleOptionViewItem &entry)
    {
        return entry.rect.adjusted(kTextInset, 0, -kTextInset, 0);
    }
    static QString drawnText(const QStyleOptionViewItem &entry)
    {
        return entry.fontMetrics.elidedText(entry.text, Qt::ElideRight, textRect(entry).width());
    }
};

} // namespace

// Makes the opened list a card like the pop-up menus: the card decoration in the surface colour
// behind the entries, and around it a margin of the list's window for the shadow, so the list
// stands out from a form of its own colour. The margin shows what the application's window has
// under it, with the shadow over that: a see-through window would be black where no compositor
// blends it. The entries are cut to the card's corners.
class VLDropDownMenuCard : public QObject {
public:
    VLDropDownMenuCard(QWidget *menu, QAbstractItemView *view, QWidget *field)
        : QObject(menu)
        , m_menu(menu)
        , m_view(view)
        , m_field(field)
        , m_ground(new QLabel(menu))
        , m_card(new VLDecoratedBox(menu))
    {
        menu->setWindowFlag(Qt::FramelessWindowHint);
        menu->setWindowFlag(Qt::NoDropShadowWindowHint);
        m_card->setObjectName(QStringLiteral("vlDropDownMenuCard"));
        m_card->setReserveShadowSpace(true);
        m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ground->setAttribute(Qt::WA_TransparentForMouseEvents);
        menu->installEventFilter(this);
        view->installEventFilter(this);
    }

    void restyle()
    {
        m_card->setDecoration(VLDefaultBoxDecorations::shadowGrid(
            {.borderRadius = VLDropDownWidget::menuRadius, .color = VLKitTheme::palette().backgroud}));
    }

    // The list's window as the combo box placed it becomes the card; the window grows around it.
    // A card narrower than `least` is widened to it as far as the field's dialog allows (the
    // window, for a field on a page): from the field's left edge on, moved left where the dialog
    // ends first; longer entries are cut with "…". In a window, its shadow gives way before an
    // entry is cut: a card wider than the window less its shadow (a phone's narrow window) takes
    // up to the whole width, its shadow cut at the window's sides.
    // The combo box keeps the list on the screen, not in the field's window: where it would
    // reach below the window (a field low in a low window) it opens above the field if it fits
    // there, else on the side with more room, as high as that room (its entries then scroll).
    void wrap(int least)
    {
        QRect card = m_menu->geometry();
        const QMargins room = m_card->contentsMargins();
        QWidget *page = m_field->window();
        const QRect window(page->mapToGlobal(QPoint(0, 0)), page->size());
        const QRect inside = window.marginsRemoved(room);
        if (least > card.width()) {
            const QWidget *dialog = m_field->parentWidget();
            while (dialog && !qobject_cast<const VLDialogPanel *>(dialog))
                dialog = dialog->parentWidget();
            const QRect area = dialog ? QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()) : window;
            card.setWidth(std::min(least, std::max(card.width(), area.width())));
            // Over a dialog the shadow may reach past it, onto the page the dialog dims.
            const QRect bounds = dialog || card.width() > inside.width() ? area : inside;
            if (card.right() > bounds.right())
                card.moveRight(bounds.right());
            if (card.left() < bounds.left())
                card.moveLeft(bounds.left());
        }
        if (card.bottom() > inside.bottom() || card.top() < inside.top()) {
            const QRect field(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
            const int below = inside.bottom() - field.bottom();
            const int above = field.top() - inside.top();
            const bool down = card.height() <= below || (card.height() > above && below >= above);
            card.setHeight(std::max(0, std::min(card.height(), down ? below : above)));
            if (down)
                card.moveTop(field.bottom() + 1);
            else
                card.moveBottom(field.top() - 1);
        }
        // Where the window ends the shadow is cut: past it the window has nothing to show under it.
        const QRect outer = card.marginsAdded(room) & window;
        m_ground->setPixmap(page->grab(QRect(page->mapFromGlobal(outer.topLeft()), outer.size())));
        m_menu->setContentsMargins(card.left() - outer.left(), card.top() - outer.top(), outer.right() - card.right(),
                                   outer.bottom() - card.bottom());
        m_menu->setGeometry(outer);
        fitCard();
        m_card->lower();
        m_ground->lower();
    }

    // The combo box sizes the list's window for the entries alone.
    void unwrap() { m_menu->setContentsMargins(0, 0, 0, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return QObject::eventFilter(watched, event);
        if (watched == m_menu) {
            fitCard();
        } else if (watched == m_view) {
            QPainterPath path;
            path.addRoundedRect(QRectF(m_view->rect()), VLDropDownWidget::menuRadius, VLDropDownWidget::menuRadius);
            m_view->setMask(QRegion(path.toFillPolygon().toPolygon()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The card with its whole shadow around the entries, also where the window cuts the shadow.
    void fitCard()
    {
        m_ground->setGeometry(m_menu->rect());
        m_card->setGeometry(m_menu->rect().marginsRemoved(m_menu->contentsMargins()).marginsAdded(m_card->contentsMargins()));
    }

    QWidget *m_menu;
    QAbstractItemView *m_view;
    QWidget *m_field;
    QLabel *m_ground;
    VLDecoratedBox *m_card;
};

VLDropDownWidget::VLDropDownWidget(const QList<VLDropDownItem> &items, const QString &hintText, const QVariant &value,
                                   std::function<void(const QVariant &)> onChanged, QWidget *parent)
    : QComboBox(parent)
    , m_items(items)
    , m_hintText(hintText)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("vlDropDown"));
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    // Not focused by the wheel either: scrolling a form takes no field's focus.
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(new VLWheelPassOn(this));
    auto *dropBelow = new VLDropBelowStyle;
    dropBelow->setParent(this);
    setStyle(dropBelow);
    // Only a choice of the user is reported, not the page's own value changes.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= count())
            return;
        const QVariant chosen = valueAt(index);
        m_value = chosen;
        fitShownText();
        if (m_onChanged)
            m_onChanged(chosen);
        emit changed(chosen);
    });
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLDropDownWidget::setItems(const QList<VLDropDownItem> &items)
{
    m_items = items;
    fill();
}

void VLDropDownWidget::setSourceModel(QAbstractItemModel *model, int valueRole)
{
    m_sourceModel = model;
    m_valueRole = valueRole;
    const QSignalBlocker blocker(this);
    setModel(model);
    setModelColumn(0);
    if (m_menuCard)
        styleMenu();
    // A refilled list: show the kept value again, wherever its row now stands.
    const auto reselect = [this] {
        const QSignalBlocker block(this);
        setValue(m_value);
    };
    connect(model, &QAbstractItemModel::modelReset, this, reselect);
    connect(model, &QAbstractItemModel::rowsInserted, this, reselect);
    connect(model, &QAbstractItemModel::rowsRemoved, this, reselect);
    connect(model, &QAbstractItemModel::layoutChanged, this, reselect);
    fill();
}

int VLDropDownWidget::rowOfValue(const QVariant &value) const
{
    if (!value.isValid())
        return -1;
    if (m_sourceModel) {
        const QModelIndexList hits =
            m_sourceModel->match(m_sourceModel->index(0, 0), m_valueRole, value, 1, Qt::MatchExactly);
        return hits.isEmpty() ? -1 : hits.first().row();
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).value == value)
            return i;
    }
    return -1;
}

QVariant VLDropDownWidget::valueAt(int row) const
{
    if (m_sourceModel)
        return m_sourceModel->index(row, 0).data(m_valueRole);
    return row >= 0 && row < m_items.size() ? m_items.at(row).value : QVariant();
}

void VLDropDownWidget::setValue(const QVariant &value)
{
    m_value = value;
    setCurrentIndex(rowOfValue(value));
    fitShownText();
    update();
}

void VLDropDownWidget::setFitsShownText(bool fits)
{
    m_fitsShownText = fits;
    fitShownText();
}

void VLDropDownWidget::fitShownText()
{
    if (!m_fitsShownText)
        return;
    // The text's exact width, rounded up: the rounded one can be a fraction short, and the frame
    // then cuts its last letters for "…".
    const int text = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(shownText())));
    setFixedWidth(text + width() - textRect().width());
}

QVariant VLDropDownWidget::value() const
{
    const int index = currentIndex();
    return index >= 0 && index < count() ? valueAt(index) : QVariant();
}

QString VLDropDownWidget::shownText() const
{
    const int index = currentIndex();
    if (m_sourceModel && index >= 0)
        return itemText(index);
    if (index >= 0 && index < m_items.size())
        return shownTextOf(m_items.at(index));
    return VLKitTheme::text(m_hintText);
}

void VLDropDownWidget::fill()
{
    const QSignalBlocker blocker(this);
    if (!m_sourceModel) {
        clear();
        for (const VLDropDownItem &item : std::as_const(m_items))
            addItem(shownTextOf(item), item.value);
    }
    setPlaceholderText(VLKitTheme::text(m_hintText));
    setValue(m_value);
}

void VLDropDownWidget::restyle()
{
    setFont(VLTextStyle::mobileH3Regular());
    if (m_menuCard)
        styleMenu();
    fill();
    update();
}

// The open list and its card are made as the list first opens: most fields are never opened, and
// making them took every page's build a few milliseconds for each field.
void VLDropDownWidget::prepareMenu()
{
    if (m_menuCard)
        return;
    view()->setObjectName(QStringLiteral("vlDropDownMenu"));
    setItemDelegate(new VLDropDownEntryDelegate(this));
    m_menuCard = new VLDropDownMenuCard(view()->window(), view(), this);
    styleMenu();
}

void VLDropDownWidget::styleMenu()
{
    const VLKitPalette palette = VLKitTheme::palette();
    // Every row is one line of the same height: the open list measures none of the others.
    if (auto *list = qobject_cast<QListView *>(view()); list && m_sourceModel)
        list->setUniformItemSizes(true);
    view()->setFont(VLTextStyle::mobileH3Regular());
    m_menuCard->restyle();
    QPalette menuPalette = view()->palette();
    // The card behind the entries is their ground.
    menuPalette.setColor(QPalette::Base, Qt::transparent);
    menuPalette.setColor(QPalette::Window, palette.backgroud);
    menuPalette.setColor(QPalette::Text, palette.black);
    menuPalette.setColor(QPalette::Highlight, palette.lightGreen);
    menuPalette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    view()->setPalette(menuPalette);
    if (QWidget *menu = view()->window(); menu != this)
        menu->setPalette(menuPalette);
}

void VLDropDownWidget::showPopup()
{
    prepareMenu();
    auto *frame = qobject_cast<QFrame *>(view()->window());
    // A frame keeps its width in the window's margins: it goes before the margins are cleared,
    // or taking it off later would leave margins (and a least size) below nothing.
    if (frame)
        frame->setFrameStyle(QFrame::NoFrame);
    m_menuCard->unwrap();
    QComboBox::showPopup();
    // The style may give the menu its frame again as it opens: taken off after that.
    if (frame)
        frame->setFrameStyle(QFrame::NoFrame);
    view()->setFrameStyle(QFrame::NoFrame);
    m_menuCard->wrap(entriesWidth());
}

int VLDropDownWidget::entriesWidth() const
{
    // A model's rows are a long choice (a whole company's people), each as wide as the field; an
    // item list (a company's roles) is short, and a long name is cut only where its dialog ends:
    // names alike at their start are told apart by what follows. The margins around the entries
    // (the scroll bar among them) come on top.
    if (m_sourceModel || count() == 0)
        return 0;
    // Each text's exact width, rounded up: the rounded one can be a fraction short, and the
    // entry then cuts its last letters for "…".
    const QFontMetricsF metrics(view()->font());
    qreal widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(row)));
    const QWidget *menu = view()->window();
    return int(std::ceil(widest)) + 2 * kTextInset + (menu->width() - view()->viewport()->width());
}

QRect VLDropDownWidget::textRect() const
{
    return rect().adjusted(kTextInset, 0, -(kTextInset + kChevron + kChevronGap), 0);
}

QString VLDropDownWidget::drawnText() const
{
    return fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect().width());
}

void VLDropDownWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(frame, palette.backgroud);
    painter.setPen(QPen(palette.lightGrey, 1));
    painter.drawPath(frame);

    painter.setFont(VLTextStyle::mobileH3Regular());
    painter.setPen(showsHint() ? palette.midGrey : palette.black);
    painter.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft, drawnText());

    const QPixmap chevron =
        VLIconsSVG::render(VLIconsSVG::vlAngleDownIcon, QSize(kChevron, kChevron), palette.midGrey, devicePixelRatioF());
    if (!chevron.isNull())
        painter.drawPixmap(QPointF(width() - kTextInset - kChevron, (height() - kChevron) / 2.0), chevron);
}
