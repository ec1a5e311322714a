// The owner-only secret file as the secret store reads it (the file backend of a test home).
#include "foundation/SecretStore.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::reset();
    FuzzHome::writeFile(SecretStore::filePath(), data, size);
    (void)SecretStore::read(QStringLiteral("user_token"));
    (void)SecretStore::read(QStringLiteral("login_cookie"));
    return 0;
}
