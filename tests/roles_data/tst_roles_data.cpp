// The roles data side: repositories, then the controller on the list engine.
#include <QCoreApplication>
#include <QStandardPaths>

int runRoleRepositoryTests(int argc, char **argv);
int runRolesControllerTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int failures = 0;
    failures += runRoleRepositoryTests(argc, argv);
    failures += runRolesControllerTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
