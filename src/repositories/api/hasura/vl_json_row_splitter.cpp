#include "repositories/api/hasura/vl_json_row_splitter.h"

#include "repositories/api/hasura/vl_graphql_error.h"

#include <nlohmann/json.hpp>

#include <utility>

using nlohmann::ordered_json;

VLJsonRowSplitter::VLJsonRowSplitter(std::string list, OnRow onRow, OnList onList)
    : m_list(std::move(list))
    , m_onRow(std::move(onRow))
    , m_onList(std::move(onList))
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
    ++m_rows;
    // Cleared before it is handed out, so a row that throws is not handed out again.
    const std::string row = std::exchange(m_row, std::string());
    m_onRow(row);
}

void VLJsonRowSplitter::endKey()
{
    m_readingKey = false;
    std::string &key = m_open.size() == 1 ? m_outerKey : m_innerKey;
    key = std::move(m_key);
    m_key.clear();
    if (!std::exchange(m_keyEscaped, false))
        return;
    // A key is compared as a parse reads it ("d\u0061ta" is "data"); one that does not parse
    // leaves the answer unparsable anyway.
    try {
        key = ordered_json::parse('"' + key + '"').get<std::string>();
    } catch (const ordered_json::exception &) {
        key.clear();
    }
}

void VLJsonRowSplitter::feed(std::string_view bytes)
{
    if (m_ended)
        return;
    const char *at = bytes.data();
    const char *end = at + bytes.size();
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
                if (m_readingKey) {
                    m_key.push_back('\\');
                    m_keyEscaped = true;
                }
                m_escaped = true;
            } else {
                m_inString = false;
                if (m_readingKey)
                    endKey();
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
        case '\0':
            // A parse reads no further: neither is anything after it read here.
            m_ended = true;
            end = at;
            continue;
        case '"':
            startRow();
            m_inString = true;
            m_readingKey = m_expectKey && !m_open.empty() && m_open.back() == '{' && m_open.size() <= 2;
            m_key.clear();
            m_keyEscaped = false;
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
            else if (inRowsList()) {
                // The list written last is the one a parse keeps.
                m_rows = 0;
                if (m_onList)
                    m_onList();
            }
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
            // Only what can begin a value begins a row: anything else (a byte order mark, which a
            // parse of the row alone would pass over) stays in the rest, which then does not parse.
            if (*at == '-' || (*at >= '0' && *at <= '9') || *at == 't' || *at == 'f' || *at == 'n')
                startRow();
            break;
        }
        ++at;
    }
    (m_inRow ? m_row : m_rest).append(copied, end);
}

ordered_json VLJsonRowSplitter::takeRest()
{
    // A row cut off by the end of the answer stays in the text, which then does not parse.
    m_rest += std::exchange(m_row, std::string());
    m_inRow = false;
    ordered_json rest = ordered_json::parse(std::exchange(m_rest, std::string()));
    const auto data = rest.is_object() ? rest.find("data") : rest.end();
    if (data == rest.end() || !data->is_object())
        return rest;
    const auto list = data->find(m_list);
    if (list != data->end() && list->is_array() && list->size() != m_rows)
        throw VLGraphQLError(VLGraphQLError::Kind::Datasource,
                             QStringLiteral("DatasourceError: the list does not hold the rows read"));
    return rest;
}
