// Decoding a GraphQL answer of users and of customers into records, against the floor of a
// plain JSON parse of the same answer: what any client has to pay before it holds a record.
#include "models/vl_customer_model.h"
#include "models/vl_user_model.h"
#include "platform/vl_build_settings.h"
#include "vl_bench_floors.h"
#include "vl_bench_records.h"

#include <QCoreApplication>

namespace {

constexpr int kRuns = 7;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("k3y0f7h3b3nchm4rkabcdef012345678");
    VLBuildSettings::setCurrent(settings);

    const std::string users = vlbench::answer("users", count, [](int i) { return vlbench::sampleUser(i).toJson(false); });
    vlbench::measureDecode<VLUserModel>(kRuns, "users", "users", count, users, &VLUserModel::fromJson, 2.0);

    const std::string customers = vlbench::answer("customers", count, [](int i) { return vlbench::sampleCustomer(i).toHasuraJson(); });
    vlbench::measureDecode<VLCustomerModel>(kRuns, "customers", "customers", count, customers, &VLCustomerModel::fromJson, 2.0);
    return 0;
}
