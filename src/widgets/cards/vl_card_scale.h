#pragma once

#include <QFont>

// A card laid out for its own size and shown in a smaller cell shrinks as a whole: its fonts,
// margins, gaps, badge and picture all by the one factor, so no part moves onto another.
class VLCardScale {
public:
    // The factor from the card's own size to the size it is shown at; 1 for an empty size.
    static qreal fit(qreal ownWidth, qreal ownHeight, int width, int height);
    // A length of the card's own layout at `scale`.
    static int length(qreal length, qreal scale);
    // A text style at its size on the card at `scale`, never below a readable floor.
    static QFont font(const QFont &style, qreal scale);
};
