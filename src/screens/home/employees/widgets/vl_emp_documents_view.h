#pragma once

#include <QList>
#include <QWidget>

#include <nlohmann/json.hpp>

class QLabel;

// The documents of an employee, shown and never changed: for each document, in stored order, the
// heading "Upload <title>" ("-" for a document without a title, as cards show a missing value) and
// a box with a dashed border reading "Upload File" when no file is stored and "View File" when one
// is. Nothing reacts to a tap and nothing is handed back. An employee without documents sees one
// entry titled "Photo" that exists only here.
class VLEmpDocumentsView : public QWidget {
    Q_OBJECT
public:
    // `documents`: an array of document maps, already read through the record.
    explicit VLEmpDocumentsView(nlohmann::ordered_json documents, QWidget *parent = nullptr);

    const nlohmann::ordered_json &documents() const { return m_documents; }
    QList<QLabel *> headings() const { return m_headings; }
    QList<QLabel *> boxes() const { return m_boxes; }

private:
    void restyle();

    nlohmann::ordered_json m_documents;
    QList<QLabel *> m_headings;
    QList<QLabel *> m_boxes;
};
