#pragma once

#include <QRect>
#include <QStringList>

class QWidget;
class VLAutoSizeText;

// What a person finds wrong with how a page or dialog fits its window, each fault one line naming
// the widget, where it lies and what it shows:
// - a widget reaching past the side of the widget it stands in (the window included), or a
//   horizontal scroll bar: the content is wider than its room;
// - a text (label, self-sized text, a field's text) lying under or over another widget;
// - a text cut without an ellipsis, and a widget narrower than the least it needs to show its
//   text (a date field, the theme switch).
class VLLayoutChecks {
public:
    // Every fault below `root`, which lies in its window.
    static QStringList faults(const QWidget *root);

    static QStringList beyondSides(const QWidget *root);
    static QStringList textsUnderWidgets(const QWidget *root);
    static QStringList squeezedTexts(const QWidget *root);

    // What is wrong with how a wrapped name (a role tile's) shows `text`: more than `maxLines`
    // lines or a line wider than its box; lines that are not the text's own pieces in order; a
    // line broken inside a word; "…" but at the end of the last line or of a word wider than a
    // line; a name cut on fewer lines than the box holds.
    static QStringList wrappedNameFaults(const VLAutoSizeText *name, const QString &text, int maxLines = 2);

    // The box the shown text of a text widget (label, self-sized text, line edit) takes, on its
    // window; empty for widgets without text.
    static QRect textRect(const QWidget *widget);
};
