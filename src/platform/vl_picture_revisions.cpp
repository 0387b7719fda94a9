/*
 * Counts writings per trimmed address and tells listeners of each new one.
 */
#include "platform/vl_picture_revisions.h"

VLPictureRevisions &VLPictureRevisions::instance()
{
    static auto *revisions = new VLPictureRevisions();
    return *revisions;
}

quint64 VLPictureRevisions::revision(const QString &address) const
{
    return m_revisions.value(address.trimmed());
}

void VLPictureRevisions::replaced(const QString &address)
{
    const QString key = address.trimmed();
    // Counted before the signal goes out, so a slot asking for the revision gets the new number.
    ++m_revisions[key];
    emit pictureReplaced(key);
}

void VLPictureRevisions::clear()
{
    m_revisions.clear();
}
