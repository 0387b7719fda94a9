#pragma once

#include <QString>

#include <vector>

// The matching rule of every search: a text matches when, in lower case, it contains the query in
// lower case ("acc" finds "Accountant" and "ACCOUNTS", not "Manager"); an empty query matches
// nothing. The lower-case texts are made once per change of the list (whole, or a slice at a time
// with append) and kept end to end in one buffer, so a query is one pass over that buffer from
// one occurrence to the next, never a call per text.
class VLSearchIndex {
public:
    void rebuild(const std::vector<QString> &texts);
    void clear();
    // `count` texts of about `characters` code units in all are coming.
    void reserve(int count, qsizetype characters = 0);
    void append(const QString &text);
    int size() const { return int(m_ends.size()); }

    // Positions of the matching texts, in list order.
    std::vector<int> find(const QString &query) const;
    // The same among `candidates` (positions in list order, those of a query this one starts
    // with), for a query that only got longer.
    std::vector<int> findAmong(const QString &query, const std::vector<int> &candidates) const;

    static bool matches(const QString &text, const QString &query);

private:
    qsizetype startOf(int text) const { return text == 0 ? 0 : m_ends[std::size_t(text) - 1]; }

    // The lower-case texts one after the other; text i ends where m_ends[i] says.
    QString m_text;
    std::vector<qsizetype> m_ends;
};
