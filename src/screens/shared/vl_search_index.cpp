#include "screens/shared/vl_search_index.h"

#include <QStringMatcher>

void VLSearchIndex::rebuild(const std::vector<QString> &texts)
{
    m_lower.clear();
    m_lower.reserve(texts.size());
    for (const QString &text : texts)
        append(text);
}

void VLSearchIndex::clear()
{
    m_lower.clear();
}

std::vector<int> VLSearchIndex::find(const QString &query) const
{
    std::vector<int> hits;
    if (query.isEmpty())
        return hits;
    const QStringMatcher matcher(query.toLower(), Qt::CaseSensitive);
    for (std::size_t i = 0; i < m_lower.size(); ++i) {
        if (matcher.indexIn(m_lower[i]) >= 0)
            hits.push_back(int(i));
    }
    return hits;
}

std::vector<int> VLSearchIndex::findAmong(const QString &query, const std::vector<int> &candidates) const
{
    std::vector<int> hits;
    if (query.isEmpty())
        return hits;
    const QStringMatcher matcher(query.toLower(), Qt::CaseSensitive);
    for (const int i : candidates) {
        if (i >= 0 && i < int(m_lower.size()) && matcher.indexIn(m_lower[std::size_t(i)]) >= 0)
            hits.push_back(i);
    }
    return hits;
}

bool VLSearchIndex::matches(const QString &text, const QString &query)
{
    return !query.isEmpty() && text.toLower().contains(query.toLower());
}
