#pragma once

#include <functional>
#include <string>
#include <string_view>

// Cuts a GraphQL answer into the rows of its list at data.`list` while the answer arrives, so a
// company's list is read a row at a time and its hundreds of megabytes are never held at once.
// Each row's text is handed out as soon as it is complete; everything around the rows is kept,
// each row standing there as 0, for the caller to parse once the answer is whole (an error answer,
// or text that is not JSON, is then found there as it would be in the whole answer). Rows are
// handed out as written: parsing them is the caller's.
class VLJsonRowSplitter {
public:
    using OnRow = std::function<void(std::string_view row)>;

    VLJsonRowSplitter(std::string list, OnRow onRow);

    // The next bytes of the answer, in the order they arrived (a row, a string or an escape may be
    // cut anywhere between two calls). What `onRow` throws leaves this call as it is thrown.
    void feed(std::string_view bytes);

    // The answer read so far without its rows.
    std::string takeRest();

private:
    bool inRowsList() const;
    void endRow(const char *at, const char *&copied);

    std::string m_list;
    OnRow m_onRow;
    std::string m_rest;
    std::string m_row;
    // The open objects and arrays, '{' or '['.
    std::string m_open;
    // The keys the value now read sits under, in the outer object and in the one inside it.
    std::string m_outerKey;
    std::string m_innerKey;
    std::string m_key;
    bool m_inString = false;
    bool m_escaped = false;
    bool m_readingKey = false;
    bool m_expectKey = false;
    bool m_inRow = false;
    // Closed more than was opened: not JSON, so nothing more is taken for a row.
    bool m_broken = false;
};
