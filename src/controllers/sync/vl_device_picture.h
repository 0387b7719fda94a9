#pragma once

#include <optional>

// The box entry of a server copy of a kind with pictures (its forBox): the server never holds the
// picture itself, so the device's base64 copy stays while it is the same picture (its stamp
// unchanged).
template<typename R>
R vlKeepDevicePicture(const R &serverCopy, const std::optional<R> &boxCopy)
{
    R entry = serverCopy;
    if (!entry.image_64 && boxCopy && boxCopy->image_64
        && boxCopy->image_synchronized_in == serverCopy.image_synchronized_in)
        entry.image_64 = boxCopy->image_64;
    return entry;
}
