// A company of 10,000 users: decoding one server answer into records against a bare parse of the
// same bytes, the sync planner against a flat hash join of the same ids, and the CSV export and
// import of all of them.
#include "controllers/users/vl_users_controller.h"
#include "models/vl_user_model.h"
#include "platform/vl_build_settings.h"
#include "repositories/document/vl_csv_codec.h"
#include "repositories/document/vl_document_repository.h"
#include "vl_bench_floors.h"

#include <QCoreApplication>

#include <cstdio>

using nlohmann::ordered_json;

namespace {

// Rounds for the decode measurement only; the CSV timings pass their own count of 3.
constexpr int kRuns = 5;

// Builds the record from i alone, so runs see the same data. The zero-padded uuid differs for each
// i, which the planner's join by uuid relies on; other fields may repeat.
VLUserModel sampleUser(int i)
{
    VLUserModel user;
    user.uuid = QStringLiteral("user_%1").arg(i, 8, 10, QLatin1Char('0'));
    user.auth_uuid = QStringLiteral("auth_%1").arg(i, 8, 10, QLatin1Char('0'));
    user.company_uuid = QStringLiteral("company_1");
    user.role_uuid = QStringLiteral("role_1");
    user.name = QStringLiteral("User number %1").arg(i);
    user.email = QStringLiteral("user%1@example.com").arg(i);
    // The remainder keeps the number at four digits, 1000 to 9998: i = 8998 gives 9998 and i =
    // 8999 starts again at 1000.
    user.password = QStringLiteral("VEL_%1_mora").arg(1000 + i % 8999);
    user.date_of_birth = VLTimestamp::fromDate(QDate(1990, 1, 1).addDays(i % 9000));
    user.created_in = VLTimestamp::parse(QStringLiteral("2024-03-05T08:09:10.123456"))->addSecs(i);
    // Each user gets a stamp of its own, down to the microsecond: i = 3 is created at
    // 08:09:13.123456 and synchronized at 08:09:13.123459.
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
    // The first argument replaces the default number of users.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("b3nchk3y0123456789abcdefghijklmn");
    // Made current before any record is built, so all the work below runs under the same settings.
    VLBuildSettings::setCurrent(settings);

    std::vector<VLUserModel> users;
    users.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        users.push_back(sampleUser(i));

    // ---- One server answer ---------------------------------------------------------------
    const std::string answer = vlbench::answer("user", count, [&](int i) { return users[std::size_t(i)].toJson(false); });
    // The answer is already serialized here, so the cost of toJson stays out of the decode time.
    vlbench::measureDecode<VLUserModel>(kRuns, "users", "user", count, answer, &VLUserModel::fromJson, 2.0);

    // ---- Sync planner --------------------------------------------------------------------
    VLSyncInput input;
    // Creates the empty server list that the loop fills through the arrow operator.
    input.server.emplace();
    // The cases overlap, since multiples of 20 are also multiples of 10. User 10 is on both sides
    // with the local stamp 1 microsecond newer, user 20 is only local, and user 40 is only local
    // and a pending insert. With 10,000 users that makes 500, 250 and 250 of them.
    for (int i = 0; i < count; ++i) {
        const VLUserModel &u = users[std::size_t(i)];
        // Box and server differ in a tenth of the records, a twentieth are on one side only.
        input.local.push_back({u.uuid, i % 10 == 0 ? u.synchronized_in.addMicroseconds(1) : u.synchronized_in});
        if (i % 20 != 0)
            input.server->push_back({u.uuid, u.synchronized_in});
        if (i % 40 == 0)
            input.pendingInserts.insert(u.uuid);
    }
    // The loop filled both lists in the same order; shuffling keeps the lookups from simply
    // walking along with it.
    vlbench::shuffleServer(input);
    std::printf("sync planner, %d users\n", count);
    const auto [planMs, joinMs] = vlbench::measurePlan(input);
    vlbench::printAgainstFloor("plan", planMs, "floor: flat hash join, server list shuffled", joinMs, 2.0);

    // ---- CSV export and import -------------------------------------------------------------
    std::printf("CSV, %d users\n", count);
    QByteArray file;
    const auto shown = VLRecordList<VLUserModel>::of(users);
    // Building the rows is timed along with writing them. The last run leaves its bytes in file,
    // which the import below reads, so the export has to come first.
    vlbench::printTime("export", vlbench::bestMs(3, [&] { file = VLCsvCodec::write(VLUsersController::csvRows(shown)); }));
    std::size_t imported = 0;
    vlbench::printTime("import", vlbench::bestMs(3, [&] {
        imported = VLDocumentRepository::usersFromCSV(file, QStringLiteral("company_1")).users.size();
    }));
    // An import that dropped rows would look faster than it is, so a shortfall is printed beside
    // the time; the exit code stays 0.
    if (imported != std::size_t(count))
        std::printf("  only %zu of %d users imported\n", imported, count);
    return 0;
}
