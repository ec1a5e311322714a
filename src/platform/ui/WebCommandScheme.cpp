/*
 * Tests an address by its prefix, case-sensitively and without requiring a colon.
 */
#include "WebCommandScheme.h"

#include <QString>

namespace WebCommandScheme {

bool isCommandAddress(const QString &address)
{
    return address.startsWith(QLatin1String(kName));
}

} // namespace WebCommandScheme
