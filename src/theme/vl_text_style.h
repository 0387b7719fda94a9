#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QObject;
class QWidget;

// The sixteen text styles: one family, "Nunito Sans", in four sizes and two weights. Sizes are
// pixels, so the fixed-size boxes of the kit hold the same text on every screen. Several names
// share one definition; no style changes the letter case (the Caps styles included).
//
// The font is not part of the repository: it is installed from the npm registry at set-up and
// loaded from disk on first use; without it every style falls back to the system sans silently.
class VLTextStyle {
public:
    static const QString &family();

    static const QFont &mobileH5Bold();      // 8, bold

    static const QFont &smallText();         // 12, regular
    static const QFont &mobileH4Regular();   // 12, regular
    static const QFont &smallTextBold();     // 12, bold
    static const QFont &mobileH4Bold();      // 12, bold
    static const QFont &mobileH4Caps();      // 12, bold

    static const QFont &textRegular();       // 14, regular
    static const QFont &mobileH3Regular();   // 14, regular
    static const QFont &textRegularBold();   // 14, bold
    static const QFont &mobileH3Bold();      // 14, bold
    static const QFont &mobileH3Caps();      // 14, bold

    static const QFont &mobileH2Regular();   // 16, regular
    static const QFont &mobileH2Bold();      // 16, bold

    static const QFont &mobileH1Regular();   // 18, regular
    static const QFont &nunitoSansBoldH1();  // 18, bold
    static const QFont &mobileH1Bold();      // 18, bold

    // A copy of a style at another size (pixels).
    static QFont withSize(const QFont &style, qreal pixelSize);

    // Gives a widget a style and a text colour (for labels, buttons and line edits alike).
    static void applyTo(QWidget *widget, const QFont &style, const QColor &color);

    // Lays out and draws the styles' letters once, one style per turn of the event loop a few
    // milliseconds apart, as long as `context` lives: the first page that shows them then finds
    // their glyphs ready. For the window's thread only, as Qt keeps its font caches per thread.
    static void warmUp(QObject *context);

    // Loads the bundled font files once; true when "Nunito Sans" is available afterwards.
    // Called by every style on first use; safe to call again.
    static bool loadFont();

private:
    static QFont make(int pixelSize, bool bold);
};
