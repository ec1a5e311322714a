/*
 * Copies four paths fixed at compile time into environment variables of the running process.
 */
#include "BuildPaths.h"

#include <QByteArray>
#include <QtGlobal>

namespace BuildPaths {

void exportToEnvironment()
{
    const struct
    {
        const char *name;
        const char *value;
    } paths[] = {
        {"BRIGHTPATH_SCREENSHOTS", BRIGHTPATH_TEST_SCREENSHOTS},
        {"BRIGHTPATH_DEVSERVER", BRIGHTPATH_TEST_DEVSERVER},
        {"BRIGHTPATH_SOURCE_DIR", BRIGHTPATH_TEST_SOURCE_DIR},
        {"BRIGHTPATH_APP", BRIGHTPATH_TEST_APP},
    };
    // A variable that is already set, even to an empty string, keeps its value.
    for (const auto &p : paths)
        if (!qEnvironmentVariableIsSet(p.name))
            qputenv(p.name, p.value);
}

} // namespace BuildPaths
