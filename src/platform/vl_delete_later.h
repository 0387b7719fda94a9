#pragma once

#include <QObject>

#include <memory>

// Owner for network replies and their clients inside coroutines: the coroutine resumes inside
// the reply's finished signal, so the objects must not be destroyed there and then.
struct VLDeleteLater {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

template<typename T>
using VLLaterPtr = std::unique_ptr<T, VLDeleteLater>;
