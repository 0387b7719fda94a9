#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Cuts a GraphQL answer into the rows of its list at data.`list` while the answer arrives, so a
// company's list is read a row at a time and its hundreds of megabytes are never held at once.
// Each row's text is handed out as soon as it is complete; everything around the rows is kept,
// each row standing there as 0, and parsed once the answer is whole. The answer then ends as a
// parse of the whole answer would: the same error, or the rows of the list that parse keeps (a
// key written twice keeps its last value, so a later list replaces the rows handed out before
// it). Rows are handed out as written: parsing them, to their end, is the caller's.
class VLJsonRowSplitter {
public:
    using OnRow = std::function<void(std::string_view row)>;
    // A list at data.`list` begins: the rows handed out before it no longer count.
    using OnList = std::function<void()>;

    VLJsonRowSplitter(std::string list, OnRow onRow, OnList onList = {});

    // The next bytes of the answer, in the order they arrived (a row, a string or an escape may be
    // cut anywhere between two calls). What `onRow` throws leaves this call as it is thrown.
    void feed(std::string_view bytes);

    // The answer read so far without its rows, parsed. Throws nlohmann's parse error where the
    // whole answer does not parse, and VLGraphQLError (datasource) when its list does not hold
    // the rows handed out.
    nlohmann::ordered_json takeRest();

private:
    bool inRowsList() const;
    void endRow(const char *at, const char *&copied);
    void endKey();

    std::string m_list;
    OnRow m_onRow;
    OnList m_onList;
    std::string m_rest;
    std::string m_row;
    // Rows handed out since the list last began.
    std::size_t m_rows = 0;
    // The open objects and arrays, '{' or '['.
    std::string m_open;
    // The keys the value now read sits under, in the outer object and in the one inside it.
    std::string m_outerKey;
    std::string m_innerKey;
    // A key as written, escapes and all.
    std::string m_key;
    bool m_keyEscaped = false;
    bool m_inString = false;
    bool m_escaped = false;
    bool m_readingKey = false;
    bool m_expectKey = false;
    bool m_inRow = false;
    // Closed more than was opened: not JSON, so nothing more is taken for a row.
    bool m_broken = false;
    // A NUL byte outside a string, where a parse stops reading.
    bool m_ended = false;
};
