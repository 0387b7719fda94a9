/*
 * Measures the geometry and fonts of a shown page and turns each misfit into one line of text. The
 * general check joins three passes: sides compared with the parent and the window, texts covered
 * by something drawn later, and texts given less room than they need. Each pass walks the shown
 * widgets below the root afresh and keeps no state, so the passes can run alone or in any order.
 * Positions are mapped to the window first, so widgets with different parents can be compared. The
 * check of wrapped names stands apart and follows one name through its shown lines.
 */
#include "vl_layout_checks.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_theme_mode_widget.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/text/vl_elided_label.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(widget->objectName());
    return name;
}

QString describe(const QRect &rect)
{
    // QRect::right() and bottom() are the last pixel inside, so 1 is added to print the edge after
    // it: left 10 and width 20 give right() 29 and read as 10..30.
    return QStringLiteral("%1..%2 x %3..%4").arg(rect.left()).arg(rect.right() + 1).arg(rect.top()).arg(rect.bottom() + 1);
}

// The shown widgets below `root`, those hidden by a hidden ancestor excluded.
QList<QWidget *> shown(const QWidget *root)
{
    QList<QWidget *> widgets;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // Before the window is shown isVisible() is false for all its widgets, so a check run too
        // early finds nothing to report.
        if (widget->isVisible() && widget->width() > 0 && widget->height() > 0)
            widgets << widget;
    }
    return widgets;
}

// Where `widget` shows on its window: its rectangle cut by every widget it stands in.
QRect visibleRect(const QWidget *widget)
{
    QRect rect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // Each step cuts in window coordinates: a widget at 90 to 130 within a parent at 0 to 100
    // leaves 90 to 100. One scrolled wholly out of its viewport ends up with an empty rectangle.
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        rect &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
    return rect;
}

bool isAncestor(const QWidget *up, const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w == up)
            return true;
    }
    return false;
}

// Whether `over` is drawn after `under` (neither holding the other): the branch of their common
// ancestor that holds `over` comes later among its children.
bool drawnOver(const QWidget *over, const QWidget *under)
{
    // Holds `under` at index 0 and its ancestors after it, nearest first, so the entry before a
    // common ancestor is the branch that leads down to `under`.
    QList<const QWidget *> chain;
    for (const QWidget *w = under; w; w = w->parentWidget())
        chain << w;
    const QWidget *branchOver = over;
    // `branchOver` trails one step behind `w`, so it is the child of `w` on the way to `over` when
    // the common ancestor is met.
    for (const QWidget *w = over->parentWidget(); w; branchOver = w, w = w->parentWidget()) {
        const qsizetype at = chain.indexOf(w);
        // -1 means `w` does not hold `under`, and 0 means `w` is `under` itself; in both cases the
        // common ancestor lies further up.
        if (at <= 0)
            continue;
        const QWidget *branchUnder = chain.at(at - 1);
        const QObjectList &children = w->children();
        // Qt paints siblings in the order of the children list, later ones on top. With a card at
        // 0 and a badge at 1, the badge covers a label inside the card, since 1 > 0.
        return children.indexOf(const_cast<QWidget *>(branchOver)) > children.indexOf(const_cast<QWidget *>(branchUnder));
    }
    return false;
}

bool hasShownChildren(const QWidget *widget)
{
    for (const QObject *child : widget->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        // A dialog or popup can be a child object yet has a window of its own, so it does not make
        // its parent a mere container.
        if (w && w->isVisible() && !w->isWindow() && w->width() > 0 && w->height() > 0)
            return true;
    }
    return false;
}

} // namespace

// Rebuilds the box from the widget's font, alignment and text, since a widget's own rectangle is
// often wider than its text and would give false overlaps. The box is limited to the widget's
// size, as a text too big for its room is squeezedTexts' matter.
QRect VLLayoutChecks::textRect(const QWidget *widget)
{
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // Plain font metrics would measure the tags of a rich text as if they were letters, so it
        // gets no box.
        if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        // A wrapped text is measured at the width of the label's contents, which decides how many
        // lines it takes.
        QSize needed = label->wordWrap() ? metrics.boundingRect(room, Qt::TextWordWrap, label->text()).size()
                                         : metrics.size(0, label->text());
        needed = needed.boundedTo(room.size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), needed, room).translated(origin);
    }
    if (const auto *text = qobject_cast<const VLAutoSizeText *>(widget)) {
        if (text->text().trimmed().isEmpty())
            return {};
        QFont font = text->textFont();
        // pixelSize() is -1 for a font sized in points, so the shown size goes back in the unit
        // the font was made with.
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::floor(text->effectiveFontSize() + 1e-6))));
        else
            font.setPointSizeF(text->effectiveFontSize());
        const QFontMetricsF metrics(font);
        qreal width = 0;
        // The lines as broken and cut by the widget are measured, not the full text, so the box
        // follows what is on screen.
        for (const QString &line : text->shownLines())
            width = std::max(width, metrics.horizontalAdvance(line));
        const QSize needed = QSize(int(std::ceil(width)), int(std::ceil(text->shownLines().size() * metrics.lineSpacing())))
                                 .boundedTo(text->size());
        // Drawn within the contents, its margins kept free.
        return QStyle::alignedRect(text->layoutDirection(), text->alignment(), needed, text->contentsRect())
            .translated(origin);
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        const QString shownText = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (shownText.trimmed().isEmpty())
            return {};
        const QSize needed = QFontMetrics(edit->font()).size(0, shownText).boundedTo(edit->size());
        // The text stands in the middle of the field's height: 16 px of text in a field 40 px high
        // starts 12 px down.
        return QRect(origin + QPoint(0, (edit->height() - needed.height()) / 2), needed);
    }
    return {};
}

QStringList VLLayoutChecks::faults(const QWidget *root)
{
    // The lists are joined in this order without merging, so one widget may appear once for each
    // kind of fault.
    return beyondSides(root) + textsUnderWidgets(root) + squeezedTexts(root);
}

QStringList VLLayoutChecks::beyondSides(const QWidget *root)
{
    QStringList faults;
    const QWidget *window = root->window();
    const int windowWidth = window->width();
    const int rootLeft = root->mapTo(window, QPoint(0, 0)).x();
    for (const QWidget *widget : shown(root)) {
        // A maximum above 0 means there is something to scroll sideways. The bar's parent is named
        // where it has one, as that leads the reader to the area that is too wide.
        if (const auto *bar = qobject_cast<const QScrollBar *>(widget);
            bar && bar->orientation() == Qt::Horizontal && bar->maximum() > 0) {
            faults << QStringLiteral("a horizontal scroll bar %1 scrolls %2 px")
                          .arg(nameOf(bar->parentWidget() ? bar->parentWidget() : bar))
                          .arg(bar->maximum());
            continue;
        }
        const QWidget *parent = widget->parentWidget();
        const int left = widget->mapTo(window, QPoint(0, 0)).x();
        const int right = left + widget->width();
        const int parentLeft = parent->mapTo(window, QPoint(0, 0)).x();
        const int roomLeft = std::max({0, parentLeft, widget == root ? rootLeft : 0});
        // The room is the parent's span cut to the window. In a window 360 wide, a parent from 20
        // to 420 leaves 20 to 360, so a child from 20 to 370 is reported though it fits its
        // parent. Heights are not compared.
        const int roomRight = std::min(windowWidth, parentLeft + parent->width());
        if (left < roomLeft || right > roomRight) {
            faults << QStringLiteral("%1 spans %2 to %3 in %4 spanning %5 to %6 (window %7 wide)")
                          .arg(nameOf(widget))
                          .arg(left)
                          .arg(right)
                          .arg(nameOf(parent))
                          .arg(parentLeft)
                          .arg(parentLeft + parent->width())
                          .arg(windowWidth);
        }
    }
    return faults;
}

// Pairs each visible text box with each leaf widget drawn after it elsewhere in the tree. The cost
// grows with texts times leaves, and one text can yield several faults.
QStringList VLLayoutChecks::textsUnderWidgets(const QWidget *root)
{
    QStringList faults;
    const QList<QWidget *> widgets = shown(root);
    // What may cover a text: the widgets that draw themselves, not the boxes that only hold them.
    QList<QWidget *> leaves;
    for (QWidget *widget : widgets) {
        // A plain widget without a background of its own (a tap area, an empty slot) draws nothing.
        const bool drawsNothing = widget->metaObject() == &QWidget::staticMetaObject && !widget->autoFillBackground()
                                  && widget->styleSheet().isEmpty();
        // A container is left out even if it paints a background; its shown children stand for it.
        if (!hasShownChildren(widget) && !drawsNothing)
            leaves << widget;
    }
    for (const QWidget *text : widgets) {
        // Cut to what is visible, so a text scrolled out of its viewport is not held to lie under
        // what is drawn there.
        const QRect place = textRect(text) & visibleRect(text);
        if (place.isEmpty())
            continue;
        for (const QWidget *other : leaves) {
            // Widgets that hold one another overlap by nature, and a leaf drawn before the text
            // lies beneath it, so neither counts as a cover.
            if (other == text || isAncestor(text, other) || isAncestor(other, text) || !drawnOver(other, text))
                continue;
            const QRect overlap = place & visibleRect(other);
            // An overlap of a single pixel in either direction is let pass as rounding: a text
            // ending at 100 is not reported against a widget starting at 99, but is against one
            // starting at 98 if they share 2 px of height.
            if (overlap.width() < 2 || overlap.height() < 2)
                continue;
            QString shownText;
            // These are the three kinds for which textRect gives a box, so no other widget gets
            // this far.
            if (const auto *label = qobject_cast<const QLabel *>(text))
                shownText = label->text();
            else if (const auto *autoText = qobject_cast<const VLAutoSizeText *>(text))
                shownText = autoText->shownLines().join(QLatin1Char(' '));
            else if (const auto *edit = qobject_cast<const QLineEdit *>(text))
                shownText = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            faults << QStringLiteral("the text \"%1\" of %2 at %3 lies under %4 at %5")
                          .arg(shownText, nameOf(text), describe(place), nameOf(other), describe(visibleRect(other)));
        }
    }
    return faults;
}

// Handles each widget by kind: labels first, then line edits, then the widgets that paint their
// own text. The `continue` at the end of a branch keeps a widget from being measured again by a
// later one.
QStringList VLLayoutChecks::squeezedTexts(const QWidget *root)
{
    QStringList faults;
    for (const QWidget *widget : shown(root)) {
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            // A label made to cut its text with "…" does so by design.
            if (qobject_cast<const VLElidedLabel *>(label))
                continue;
            // A label of its own kind (a badge drawn shrunk with its card) asks for its room.
            if (label->metaObject() != &QLabel::staticMetaObject && !label->wordWrap()) {
                // The size hint is used because such a class may paint with room or scale that the
                // label's font alone does not tell.
                if (label->width() < label->sizeHint().width())
                    faults << QStringLiteral("the text \"%1\" of %2 needs %3 px and has %4")
                                  .arg(label->text(), nameOf(label))
                                  .arg(label->sizeHint().width())
                                  .arg(label->width());
                continue;
            }
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect();
            // Newlines in the text count as line breaks here, so the width is that of the longest
            // line. For an unwrapped label only this width is checked, not the height.
            QSize needed = metrics.size(0, label->text());
            // A wrapped text breaks between words only: its longest word must fit, and its lines
            // the label's height.
            if (label->wordWrap()) {
                int longest = 0;
                for (const QString &word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    longest = std::max(longest, metrics.horizontalAdvance(word));
                // Only the width is carried on to the check below; the height has its own check
                // with its own message.
                needed = QSize(longest, 0);
                const int height = metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height();
                if (height > room.height() + 1)
                    faults << QStringLiteral("the text \"%1\" of %2 needs %3 px high and has %4")
                                  .arg(label->text(), nameOf(label))
                                  .arg(height)
                                  .arg(room.height());
            }
            if (needed.width() > room.width() + 1)
                faults << QStringLiteral("the text \"%1\" of %2 needs %3 px and has %4")
                              .arg(label->text(), nameOf(label))
                              .arg(needed.width())
                              .arg(room.width());
            continue;
        }
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            // Hidden characters are only counted, not read.
            if (edit->echoMode() != QLineEdit::Normal)
                continue;
            const QString shownText = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            // What the edit draws its text in: within its outline and padding (the style's
            // contents), its text margins and the edit's own 2 px at each side.
            QStyleOptionFrame option;
            // Takes over the edit's state, direction and font, which the style needs to work out
            // the contents; the rectangle and frame width are then set by hand.
            option.initFrom(edit);
            option.rect = edit->contentsRect();
            option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
            const QMargins margins = edit->textMargins();
            // With style contents 200 px wide and text margins of 8 px at each side, 200 - 8 - 8 -
            // 4 leaves 180 px, so a text of 181 px is reported.
            const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width()
                             - margins.left() - margins.right() - 2 * 2;
            const int needed = QFontMetrics(edit->font()).horizontalAdvance(shownText);
            if (!shownText.isEmpty() && needed > room)
                faults << QStringLiteral("the field text \"%1\" of %2 needs %3 px and has %4")
                              .arg(shownText, nameOf(edit))
                              .arg(needed)
                              .arg(room);
            continue;
        }
        // Widgets that paint their own text: the date between its inset and the calendar glyph,
        // the look's name within the switch's box.
        int needed = 0;
        // A date 100 px wide needs 100 + 12 + 40 = 152 px. For a widget of neither kind `needed`
        // stays 0, and the comparison below never reports it.
        if (const auto *date = qobject_cast<const VLDatePickerFieldWidget *>(widget))
            needed = QFontMetrics(VLTextStyle::mobileH4Regular()).horizontalAdvance(date->shownText()) + 12 + 40;
        else if (const auto *mode = qobject_cast<const VLThemeModeWidget *>(widget))
            needed = QFontMetrics(VLTextStyle::mobileH3Regular()).horizontalAdvance(mode->shownText()) + 16;
        if (widget->width() < needed)
            faults << QStringLiteral("%1 is %2 px wide and needs %3 for its text")
                          .arg(nameOf(widget))
                          .arg(widget->width())
                          .arg(needed);
    }
    return faults;
}

// Walks the shown lines along the full text and checks that each is its next piece. `at` is the
// index in `text` where the next line should start; what is left after the walk was cut off, which
// decides the last two checks.
QStringList VLLayoutChecks::wrappedNameFaults(const VLAutoSizeText *name, const QString &text, int maxLines)
{
    QStringList faults;
    QFont font = name->textFont();
    // The lines are measured at the size the widget shrank its text to, not at the font's nominal
    // size, or fitting lines would look too wide.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(name->effectiveFontSize() + 1e-6)));
    else
        font.setPointSizeF(name->effectiveFontSize());
    const QFontMetricsF metrics(font);
    const qreal width = name->contentsRect().width();
    const QStringList lines = name->shownLines();
    const QString shown = lines.join(QLatin1Char('|'));
    const QString ellipsis(QChar(0x2026));
    const auto fault = [&](const QString &what) { faults << QStringLiteral("%1 as \"%2\": %3").arg(text, shown, what); };
    // The word of the text that starts at `from`.
    const auto wordAt = [&](qsizetype from) {
        const qsizetype end = text.indexOf(QLatin1Char(' '), from);
        return text.mid(from, (end < 0 ? text.size() : end) - from);
    };
    // A wrong count is noted but does not stop the walk, so the lines' own faults are still found.
    if (lines.isEmpty() || lines.size() > maxLines)
        fault(QStringLiteral("%1 lines").arg(lines.size()));
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (metrics.horizontalAdvance(line) > width + 1)
            fault(QStringLiteral("\"%1\" needs %2 of %3 px").arg(line).arg(metrics.horizontalAdvance(line)).arg(width));
        const bool last = i == lines.size() - 1;
        // An ellipsis the name itself has at this place is not a cut: for "Wait… more" the line
        // "Wait…" matches the text and is compared whole.
        const bool cut = line.endsWith(ellipsis) && !text.mid(at).startsWith(line);
        // Without its ellipsis the line can be compared with the text letter by letter.
        if (cut)
            line.chop(1);
        const QString word = wordAt(at);
        // In a box too narrow for its first word, "Internationalisation team" may show
        // "Internation…" and then "team". The line is a true start of the 20-letter word, so `at`
        // moves from 0 to 21, the "t" of "team".
        if (cut && !line.contains(QLatin1Char(' ')) && word.startsWith(line) && word.size() > line.size()
            && metrics.horizontalAdvance(word) > width) {
            // A word wider than a line, cut where its line ends; the text goes on after it.
            at += word.size() + 1;
            continue;
        }
        // Past such a cut the place where the next line should start is unknown, so the walk ends
        // here rather than add misleading faults.
        if (cut && !last) {
            fault(QStringLiteral("\"…\" before the last line, not on a word wider than a line"));
            return faults;
        }
        if (text.mid(at, line.size()) != line) {
            fault(QStringLiteral("\"%1\" is not the text's next piece").arg(line));
            return faults;
        }
        at += line.size();
        // `at` stays where the cut fell, so the checks after the loop see that text is left.
        if (cut)
            break;
        // A line has to end at a space or at the text's end. "Sales manager" split as "Sales man"
        // and "ager" has `at` 9 on an "a"; the last space before it is at 5, so the word from 6,
        // "manager", is named.
        if (at < text.size() && text.at(at) != QLatin1Char(' '))
            fault(QStringLiteral("\"%1\" broken inside").arg(wordAt(text.lastIndexOf(QLatin1Char(' '), at - 1) + 1)));
        // Steps over the space that the line break took the place of. After the whole text `at` is
        // one past its size, which the checks below read as nothing left.
        ++at;
    }
    if (at < text.size() && !name->isElided())
        fault(QStringLiteral("cut without \"…\""));
    // Half a pixel of rounding is allowed: after one line with a spacing of 20 px, a box 39.5 px
    // high counts as having room for a second.
    const bool roomForMore = name->contentsRect().height() >= (lines.size() + 1) * metrics.lineSpacing() - 0.5;
    if (at < text.size() && lines.size() < maxLines && roomForMore)
        fault(QStringLiteral("cut on %1 line(s) though the box holds more").arg(lines.size()));
    return faults;
}
