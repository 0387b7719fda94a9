#include "screens/shared/vl_search_index.h"

#include <QStringMatcher>

#include <algorithm>
#include <iterator>

void VLSearchIndex::rebuild(const std::vector<QString> &texts)
{
    clear();
    qsizetype characters = 0;
    for (const QString &text : texts)
        characters += text.size();
    reserve(int(texts.size()), characters);
    for (const QString &text : texts)
        append(text);
}

void VLSearchIndex::clear()
{
    m_text.clear();
    m_ends.clear();
}

void VLSearchIndex::reserve(int count, qsizetype characters)
{
    m_ends.reserve(std::size_t(count));
    if (characters > 0)
        m_text.reserve(characters);
}

void VLSearchIndex::append(const QString &text)
{
    m_text.append(text.toLower());
    m_ends.push_back(m_text.size());
}

std::vector<int> VLSearchIndex::find(const QString &query) const
{
    std::vector<int> hits;
    if (query.isEmpty())
        return hits;
    const QString lower = query.toLower();
    const qsizetype length = lower.size();
    const QStringView all(m_text);
    const QStringMatcher matcher(lower, Qt::CaseSensitive);
    const std::size_t count = m_ends.size();
    std::size_t text = 0;
    qsizetype from = 0;
    while (text < count) {
        // A single letter is found by the vectorised character search.
        const qsizetype at = length == 1 ? all.indexOf(lower.front(), from) : matcher.indexIn(all, from);
        if (at < 0)
            break;
        while (m_ends[text] <= at)
            ++text;
        if (at + length <= m_ends[text]) {
            hits.push_back(int(text));
            // One hit is enough: the search goes on with the next text.
            from = m_ends[text];
            ++text;
        } else {
            // The occurrence runs from the end of one text into the next: no match.
            from = at + 1;
        }
    }
    return hits;
}

std::vector<int> VLSearchIndex::findAmong(const QString &query, const std::vector<int> &candidates) const
{
    std::vector<int> hits;
    if (query.isEmpty())
        return hits;
    // Among many candidates one pass over the whole buffer costs less than a search per text.
    if (candidates.size() * 4 > m_ends.size()) {
        const std::vector<int> all = find(query);
        std::set_intersection(all.begin(), all.end(), candidates.begin(), candidates.end(), std::back_inserter(hits));
        return hits;
    }
    const QStringMatcher matcher(query.toLower(), Qt::CaseSensitive);
    for (const int i : candidates) {
        if (i < 0 || i >= size())
            continue;
        const qsizetype start = startOf(i);
        if (matcher.indexIn(QStringView(m_text).mid(start, m_ends[std::size_t(i)] - start)) >= 0)
            hits.push_back(i);
    }
    return hits;
}

bool VLSearchIndex::matches(const QString &text, const QString &query)
{
    return !query.isEmpty() && text.toLower().contains(query.toLower());
}
