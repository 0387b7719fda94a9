/*
 * Collects log messages while a capture object lives and still passes them on to the message
 * handler that was there before. Live captures form a chain from the innermost outwards, and a
 * message is added to each one whose category fits. The outermost capture installs the handler and
 * the category filter and puts the old ones back; inner ones only have the filter applied again. A
 * mutex guards the chain and the lines, as messages can come from any thread.
 */
#include "support/vl_log_capture.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>

struct VLLogCaptureAccess {
    static QMutex mutex;
    static VLLogCapture *innermost;
    static QtMessageHandler previousHandler;
    static QLoggingCategory::CategoryFilter previousFilter;

    static bool captures(const VLLogCapture &capture, const char *category)
    {
        // A capture made without a category has an empty name and takes every message, also one
        // whose context carries no category.
        return capture.m_category.isEmpty() || (category && capture.m_category == category);
    }

    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QtMessageHandler forward = nullptr;
        {
            QMutexLocker lock(&mutex);
            for (VLLogCapture *c = innermost; c; c = c->m_outer) {
                if (captures(*c, context.category))
                    c->m_lines.append({type, message});
            }
            // Copied under the lock but called after it is released, so the mutex is not held
            // while the earlier handler runs.
            forward = previousHandler;
        }
        if (forward)
            forward(type, context, message);
    }

    // Every level of the captured Velmora categories; the rest as before.
    static void filter(QLoggingCategory *category)
    {
        // Runs first, so the levels switched on below win over what it set.
        if (previousFilter)
            previousFilter(category);
        // 8 is the length of "velmora.", so only the start of the name is compared.
        if (std::strncmp(category->categoryName(), "velmora.", 8) != 0)
            return;
        for (VLLogCapture *c = innermost; c; c = c->m_outer) {
            if (captures(*c, category->categoryName())) {
                for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
                    category->setEnabled(type, true);
                return;
            }
        }
    }
};

QMutex VLLogCaptureAccess::mutex;
VLLogCapture *VLLogCaptureAccess::innermost = nullptr;
QtMessageHandler VLLogCaptureAccess::previousHandler = nullptr;
QLoggingCategory::CategoryFilter VLLogCaptureAccess::previousFilter = nullptr;

VLLogCapture::VLLogCapture()
{
    start();
}

VLLogCapture::VLLogCapture(const QLoggingCategory &category)
    : m_category(category.categoryName())
{
    start();
}

void VLLogCapture::start()
{
    {
        QMutexLocker lock(&VLLogCaptureAccess::mutex);
        m_outer = VLLogCaptureAccess::innermost;
        VLLogCaptureAccess::innermost = this;
    }
    // Only the outermost capture saves the earlier handler and filter; an inner one would save
    // this class's own, and forwarding would then call itself without end.
    if (!m_outer) {
        VLLogCaptureAccess::previousHandler = qInstallMessageHandler(&VLLogCaptureAccess::handler);
        VLLogCaptureAccess::previousFilter = QLoggingCategory::installFilter(&VLLogCaptureAccess::filter);
    } else {
        // Applies the filter again, now with this capture's category.
        QLoggingCategory::installFilter(&VLLogCaptureAccess::filter);
    }
}

VLLogCapture::~VLLogCapture()
{
    {
        QMutexLocker lock(&VLLogCaptureAccess::mutex);
        // Makes the next outer capture the innermost again, which holds only if captures end in
        // the reverse order of their start.
        VLLogCaptureAccess::innermost = m_outer;
    }
    if (!m_outer) {
        qInstallMessageHandler(VLLogCaptureAccess::previousHandler);
        QLoggingCategory::installFilter(VLLogCaptureAccess::previousFilter);
    } else {
        // Installing the filter runs it over the known categories again, now without this capture
        // in the chain.
        QLoggingCategory::installFilter(&VLLogCaptureAccess::filter);
    }
}

QStringList VLLogCapture::lines() const
{
    QMutexLocker lock(&VLLogCaptureAccess::mutex);
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const Line &line : m_lines)
        texts << line.text;
    return texts;
}

QStringList VLLogCapture::warnings() const
{
    QMutexLocker lock(&VLLogCaptureAccess::mutex);
    QStringList texts;
    for (const Line &line : m_lines) {
        if (line.type == QtWarningMsg || line.type == QtCriticalMsg || line.type == QtFatalMsg)
            texts << line.text;
    }
    return texts;
}

QString VLLogCapture::all() const
{
    return lines().join(QLatin1Char('\n'));
}

bool VLLogCapture::contains(const QString &text) const
{
    // Works on a copy taken under the lock and looks within single messages, so a text spanning
    // two of them is not found.
    const QStringList captured = lines();
    for (const QString &line : captured) {
        if (line.contains(text))
            return true;
    }
    return false;
}
