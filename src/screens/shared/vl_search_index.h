#pragma once

#include <QString>

#include <vector>

// The matching rule of every search: a text matches when, in lower case, it contains the query in
// lower case ("acc" finds "Accountant" and "ACCOUNTS", not "Manager"); an empty query matches
// nothing. The lower-case texts are made once per change of the list, so each query is one scan
// with no allocation per text.
class VLSearchIndex {
public:
    void rebuild(const std::vector<QString> &texts);
    void clear();
    int size() const { return int(m_lower.size()); }

    // Positions of the matching texts, in list order.
    std::vector<int> find(const QString &query) const;

    static bool matches(const QString &text, const QString &query);

private:
    std::vector<QString> m_lower;
};
