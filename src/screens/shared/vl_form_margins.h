#pragma once

#include <QMargins>

// The room a form, a hub of cards or a list of item cards keeps around itself inside the dialog
// panel or page that holds it. The cards' shadow (blur 15, spread 2, offset 3 and 4) fades out
// within the 20 at the sides and below, instead of ending in a hard line where the panel clips it.
inline constexpr QMargins kVLFormMargins{20, 10, 20, 20};
