#include "repositories/api/hasura/vl_json_row_splitter.h"

#include <utility>

VLJsonRowSplitter::VLJsonRowSplitter(std::string list, OnRow onRow)
    : m_list(std::move(list))
    , m_onRow(std::move(onRow))
{
}

bool VLJsonRowSplitter::inRowsList() const
{
    return !m_broken && m_open == "{{[" && m_outerKey == "data" && m_innerKey == m_list;
}

void VLJsonRowSplitter::endRow(const char *at, const char *&copied)
{
    m_row.append(copied, at);
    copied = at;
    m_inRow = false;
    while (!m_row.empty() && (m_row.back() == ' ' || m_row.back() == '\n' || m_row.back() == '\r' || m_row.back() == '\t'))
        m_row.pop_back();
    m_rest.push_back('0');
    // Cleared before it is handed out, so a row that throws is not handed out again.
    const std::string row = std::exchange(m_row, std::string());
    m_onRow(row);
}

void VLJsonRowSplitter::feed(std::string_view bytes)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    // The bytes before this are in the row or the rest already.
    const char *copied = at;
    auto startRow = [&] {
        if (m_inRow || !inRowsList())
            return;
        m_rest.append(copied, at);
        copied = at;
        m_inRow = true;
    };
    while (at < end) {
        if (m_inString) {
            if (m_escaped) {
                if (m_readingKey)
                    m_key.push_back(*at);
                m_escaped = false;
                ++at;
                continue;
            }
            const char *stop = at;
            while (stop < end && *stop != '"' && *stop != '\\')
                ++stop;
            if (m_readingKey)
                m_key.append(at, stop);
            at = stop;
            if (at == end)
                break;
            if (*at == '\\') {
                if (m_readingKey)
                    m_key.push_back('\\');
                m_escaped = true;
            } else {
                m_inString = false;
                if (m_readingKey) {
                    m_readingKey = false;
                    (m_open.size() == 1 ? m_outerKey : m_innerKey) = m_key;
                }
            }
            ++at;
            continue;
        }
        switch (*at) {
        case ' ':
        case '\n':
        case '\r':
        case '\t':
            break;
        case '"':
            startRow();
            m_inString = true;
            m_readingKey = m_expectKey && !m_open.empty() && m_open.back() == '{' && m_open.size() <= 2;
            m_key.clear();
            m_expectKey = false;
            break;
        case '{':
        case '[':
            startRow();
            m_open.push_back(*at);
            m_expectKey = *at == '{';
            if (m_open.size() == 1)
                m_outerKey.clear();
            else if (m_open.size() == 2)
                m_innerKey.clear();
            break;
        case '}':
        case ']':
            if (m_inRow && m_open.size() == 3 && *at == ']')
                endRow(at, copied);
            if (m_open.empty())
                m_broken = true;
            else
                m_open.pop_back();
            m_expectKey = false;
            break;
        case ',':
            if (m_inRow && m_open.size() == 3)
                endRow(at, copied);
            m_expectKey = !m_open.empty() && m_open.back() == '{';
            break;
        case ':':
            m_expectKey = false;
            break;
        default:
            startRow();
            break;
        }
        ++at;
    }
    (m_inRow ? m_row : m_rest).append(copied, end);
}

std::string VLJsonRowSplitter::takeRest()
{
    // A row cut off by the end of the answer stays in the text, which then does not parse.
    m_rest += std::exchange(m_row, std::string());
    m_inRow = false;
    return std::exchange(m_rest, std::string());
}
