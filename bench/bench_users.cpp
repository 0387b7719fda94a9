// A company of 10,000 users: decoding one server answer into records against a bare parse of the
// same bytes, the sync planner against a bare hash join of the same ids, and the CSV export and
// import of all of them.
#include "controllers/sync/vl_sync_planner.h"
#include "controllers/users/vl_users_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_build_settings.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/document/vl_csv_codec.h"
#include "repositories/document/vl_document_repository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>

#include <functional>

using nlohmann::ordered_json;

namespace {

// The best of a few runs, in milliseconds.
double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

VLUserModel sampleUser(int i)
{
    VLUserModel user;
    user.uuid = QStringLiteral("user_%1").arg(i, 8, 10, QLatin1Char('0'));
    user.auth_uuid = QStringLiteral("auth_%1").arg(i, 8, 10, QLatin1Char('0'));
    user.company_uuid = QStringLiteral("company_1");
    user.role_uuid = QStringLiteral("role_1");
    user.name = QStringLiteral("User number %1").arg(i);
    user.email = QStringLiteral("user%1@example.com").arg(i);
    user.password = QStringLiteral("VEL_%1_mora").arg(1000 + i % 8999);
    user.date_of_birth = VLTimestamp::fromDate(QDate(1990, 1, 1).addDays(i % 9000));
    user.created_in = VLTimestamp::parse(QStringLiteral("2024-03-05T08:09:10.123456"))->addSecs(i);
    user.synchronized_in = user.created_in.addMicroseconds(i);
    user.image_synchronized_in = user.created_in;
    user.personal.phone = QStringLiteral("+41 44 000 %1").arg(i % 10000);
    user.living.city = QStringLiteral("Zurich");
    user.employee_salary.push_back({QStringLiteral("1700000000000"), QStringLiteral("Monthly"), QStringLiteral("5200")});
    return user;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("b3nchk3y0123456789abcdefghijklmn");
    VLBuildSettings::setCurrent(settings);
    QTextStream out(stdout);

    std::vector<VLUserModel> users;
    users.reserve(std::size_t(count));
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        users.push_back(sampleUser(i));
        rows.push_back(users.back().toJson(false));
    }
    const std::string answer = ordered_json{{"data", {{"user", rows}}}}.dump();

    // ---- One server answer ---------------------------------------------------------------
    const double parse = bestOf(3, [&] { (void)ordered_json::parse(answer); });
    std::size_t decoded = 0;
    const double decode = bestOf(3, [&] {
        const ordered_json json = ordered_json::parse(answer);
        decoded = vlDecodeServerRows<VLUserModel>(json.at("data").at("user"), &VLUserModel::fromJson, "user")
                      .records.size();
    });
    out << "decode " << decoded << " users from one answer (" << answer.size() / 1024 << " KiB): " << decode
        << " ms; raw parse " << parse << " ms; ratio " << decode / parse << " (target <= 2)\n";

    // ---- Sync planner --------------------------------------------------------------------
    VLSyncInput input;
    input.server.emplace();
    for (int i = 0; i < count; ++i) {
        const VLUserModel &u = users[std::size_t(i)];
        // Box and server differ in a tenth of the records, a twentieth are on one side only.
        input.local.push_back({u.uuid, i % 10 == 0 ? u.synchronized_in.addMicroseconds(1) : u.synchronized_in});
        if (i % 20 != 0)
            input.server->push_back({u.uuid, u.synchronized_in});
        if (i % 40 == 0)
            input.pendingInserts.insert(u.uuid);
    }
    std::size_t planned = 0;
    const double plan = bestOf(5, [&] { planned = VLSyncPlanner::plan(input).size(); });
    std::size_t joined = 0;
    const double join = bestOf(5, [&] {
        QHash<QString, qint64> local;
        local.reserve(int(input.local.size()));
        for (const VLSyncEntry &e : input.local)
            local.insert(e.uuid, e.stamp.toMicrosecondsSinceEpoch());
        joined = 0;
        for (const VLSyncEntry &e : *input.server)
            joined += local.value(e.uuid, -1) != e.stamp.toMicrosecondsSinceEpoch() ? 1 : 0;
    });
    out << "plan a sync of " << count << " users (" << planned << " actions): " << plan << " ms; bare hash join "
        << join << " ms; ratio " << plan / join << "\n";

    // ---- CSV export and import -------------------------------------------------------------
    QByteArray file;
    const double exporting = bestOf(3, [&] { file = VLCsvCodec::write(VLUsersController::csvRows(users)); });
    std::size_t imported = 0;
    const double importing = bestOf(3, [&] {
        imported = VLDocumentRepository::usersFromCSV(file, QStringLiteral("company_1")).size();
    });
    out << "export " << count << " users to CSV (" << file.size() / 1024 << " KiB): " << exporting << " ms\n";
    out << "import " << imported << " users from CSV: " << importing << " ms\n";
    return 0;
}
