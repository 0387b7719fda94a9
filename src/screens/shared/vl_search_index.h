#pragma once

#include <QString>

#include <vector>

// The matching rule of every search: a text matches when, in lower case, it contains the query in
// lower case ("acc" finds "Accountant" and "ACCOUNTS", not "Manager"); an empty query matches
// nothing. The lower-case texts are made once per change of the list (whole, or a slice at a time
// with append), so each query is one scan with no allocation per text.
class VLSearchIndex {
public:
    void rebuild(const std::vector<QString> &texts);
    void clear();
    void reserve(int count) { m_lower.reserve(std::size_t(count)); }
    void append(const QString &text) { m_lower.push_back(text.toLower()); }
    int size() const { return int(m_lower.size()); }

    // Positions of the matching texts, in list order.
    std::vector<int> find(const QString &query) const;
    // The same among `candidates` (positions in list order), for a query that only got longer.
    std::vector<int> findAmong(const QString &query, const std::vector<int> &candidates) const;

    static bool matches(const QString &text, const QString &query);

private:
    std::vector<QString> m_lower;
};
