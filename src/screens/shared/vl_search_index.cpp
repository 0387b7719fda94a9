#include "screens/shared/vl_search_index.h"

#include <QStringMatcher>

void VLSearchIndex::rebuild(const std::vector<QString> &texts)
{
    m_lower.clear();
    m_lower.reserve(texts.size());
    for (const QString &text : texts)
        m_lower.push_back(text.toLower());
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

bool VLSearchIndex::matches(const QString &text, const QString &query)
{
    return !query.isEmpty() && text.toLower().contains(query.toLower());
}
