// Decoding a GraphQL answer of users and of customers into records, against the floor of a
// plain JSON parse of the same answer: what any client has to pay before it holds a record.
#include "models/vl_customer_model.h"
#include "models/vl_user_model.h"
#include "platform/vl_build_settings.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "vl_bench.h"
#include "vl_bench_records.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

using nlohmann::ordered_json;

namespace {

constexpr int kRuns = 7;

// {"data":{"<list>":[rows]}} as the server sends it.
template<typename Row>
std::string answer(const char *list, int count, Row row)
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(row(i));
    ordered_json body;
    body["data"][list] = std::move(rows);
    return body.dump();
}

template<typename R, typename Decode>
void compare(const char *kind, const char *list, int count, const std::string &text, Decode decode)
{
    std::printf("decode %d %s (%.1f MB answer)\n", count, kind, double(text.size()) / 1e6);
    // The records are what the decoding is for: they outlive it, and are let go of untimed.
    VLServerList<R> kept;
    const auto [decodeMs, parseMs] = vlbench::bestPairMs(
        kRuns,
        [&] {
            const ordered_json parsed = ordered_json::parse(text);
            kept = vlDecodeServerRows<R>(parsed["data"][list], decode, kind);
            if (kept.records.size() != std::size_t(count))
                std::printf("  only %zu of %d rows decoded\n", kept.records.size(), count);
        },
        [&] {
            const ordered_json parsed = ordered_json::parse(text);
            if (parsed["data"][list].size() != std::size_t(count))
                std::printf("  the plain parse lost rows\n");
        },
        [&] { kept = {}; });
    vlbench::printAgainstFloor("parse and decode into records", decodeMs, "floor: plain parse of the same answer", parseMs, 2.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("k3y0f7h3b3nchm4rkabcdef012345678");
    VLBuildSettings::setCurrent(settings);

    const std::string users = answer("users", count, [](int i) { return vlbench::sampleUser(i).toJson(false); });
    compare<VLUserModel>("users", "users", count, users, &VLUserModel::fromJson);

    const std::string customers = answer("customers", count, [](int i) { return vlbench::sampleCustomer(i).toHasuraJson(); });
    compare<VLCustomerModel>("customers", "customers", count, customers, &VLCustomerModel::fromJson);
    return 0;
}
