#pragma once

#include <QString>

#include <stdexcept>

// The errors a GraphQL call ends with. The message never carries headers or variables.
class VLGraphQLError : public std::runtime_error {
public:
    enum class Kind {
        Request,     // the server answered with a GraphQL error
        Connection,  // the HTTP status was not 200
        Datasource,  // transport failure, time-out, or an answer that did not decode
        Document,    // the document is not of the operation's kind; nothing was sent
    };

    // `code`: a GraphQL error's code (its extensions' "code"), when it has one.
    VLGraphQLError(Kind kind, const QString &message, const QString &code = QString())
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_message(message)
        , m_code(code)
    {
    }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const QString &code() const { return m_code; }
    // The server refused what was sent for what it holds (a constraint it breaks, a value it
    // does not take): the same sent again is refused again. Not so a failing server (a status
    // other than 200) or a lost answer.
    bool refusesItsContent() const
    {
        return m_kind == Kind::Request
            && (m_code == QLatin1String("constraint-violation") || m_code == QLatin1String("validation-failed")
                || m_code == QLatin1String("data-exception"));
    }

private:
    Kind m_kind;
    QString m_message;
    QString m_code;
};
