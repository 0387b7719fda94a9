#pragma once

#include "platform/vl_box.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// One change of a batch: put `value` under `key` in the box, or remove the key when there is none.
struct VLBoxWrite {
    QString box;
    QString key;
    std::optional<nlohmann::ordered_json> value;
};

// The local box store: one SQLite file in the application support directory, one table per box.
class VLBoxStore {
public:
    static VLBoxStore &instance();

    // Opens (or creates) the store in `directory`. Throws VLBoxError naming the file on failure.
    void init(const QString &directory);
    bool isInitialised() const;
    QString filePath() const { return m_path; }

    // Opens a box, creating it when new. Opening an open box returns it again.
    VLBox &openBox(const QString &name);
    // A box opened before; throws VLBoxError when it is not open.
    VLBox &box(const QString &name);
    bool isOpen(const QString &name) const;
    // Names in the order they were opened.
    const std::vector<QString> &openOrder() const { return m_order; }

    // Writes changes to several open boxes in one transaction: all land or none (a record and its
    // pending mark, for instance). Throws VLBoxError, having written nothing, on failure.
    void write(const std::vector<VLBoxWrite> &writes);

    // Closes everything (tests, and a restart within one process).
    void close();

private:
    VLBoxStore() = default;
    ~VLBoxStore();

    QString m_connection;
    QString m_path;
    std::map<QString, std::unique_ptr<VLBox>> m_boxes;
    std::vector<QString> m_order;
};
