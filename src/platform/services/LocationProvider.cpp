/*
 * Chooses which location service create() hands out: the installed factory's product when one is
 * set, otherwise a new LocationSystemProvider with the caller's parent.
 */
#include "LocationProvider.h"

#include "LocationSystemProvider.h"

namespace {

LocationProvider::Factory &factory()
{
    static LocationProvider::Factory f;
    return f;
}

} // namespace

LocationProvider::LocationProvider(QObject *parent) : QObject(parent) {}

LocationProvider::~LocationProvider() = default;

LocationProvider *LocationProvider::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new LocationSystemProvider(parent);
}

void LocationProvider::setFactory(Factory f)
{
    factory() = std::move(f);
}
