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

    VLGraphQLError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_message(message)
    {
    }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};
