/*
 * Lets callers read and change brightness and language through coroutines, whose results arrive by
 * co_await.
 */
#pragma once

#include "language/vl_locale.h"

#include <QCoroTask>
#include <QString>

// Where the look and language choices are kept between runs.
class VLThemeRepositoryInterface {
public:
    // Virtual, so deleting an implementation through this interface also runs its own destructor.
    virtual ~VLThemeRepositoryInterface() = default;

    virtual QCoro::Task<bool> getThemeMode() = 0;
    virtual QCoro::Task<bool> setThemeMode(bool dark, bool isDevice) = 0;
    virtual QCoro::Task<bool> setThemeModeDevice() = 0;
    virtual QCoro::Task<QString> getLanguage() = 0;
    virtual QCoro::Task<QString> setLanguage(VLLocale locale) = 0;
    virtual QCoro::Task<QString> setLanguageFromDevice() = 0;
};
