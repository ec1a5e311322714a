/*
 * Turns a place lookup into a single province signal. The constructor wires the lookup's two
 * outcomes, so nothing can arrive unheard once start() sets it going; only the first placemark is
 * used.
 */
#include "DeviceProvinceLookup.h"

#include "foundation/Logger.h"
#include "services/LocationCoordinate.h"
#include "services/LocationLookup.h"
#include "services/LocationPlacemark.h"
#include "services/LocationProvider.h"

// The provider is created first because the lookup is built on it; the member order in the class
// keeps that so.
DeviceProvinceLookup::DeviceProvinceLookup(QObject *parent)
    : QObject(parent)
    , m_provider(LocationProvider::create(this))
    , m_lookup(new LocationLookup(m_provider, this))
{
    connect(m_lookup, &LocationLookup::placemarksFound, this,
            [this](const LocationCoordinate &, const QList<LocationPlacemark> &placemarks) {
                if (placemarks.isEmpty()) {
                    LOG_ERROR(QStringLiteral("######No results were returned."));
                    return;
                }
                // The province is tested after its ending is removed, so a bare "省" counts as
                // none. An empty city is still sent on.
                const QString province = QString(placemarks.first().administrativeArea).remove(QStringLiteral("省"));
                const QString city = QString(placemarks.first().locality).remove(QStringLiteral("市"));
                if (!province.isEmpty())
                    emit provinceFound(province, city);
            });
    connect(m_lookup, &LocationLookup::failed, this,
            [](const QString &error) { LOG_ERROR(QStringLiteral("######An error occurred = %1").arg(error)); });
}

DeviceProvinceLookup::~DeviceProvinceLookup() = default;

void DeviceProvinceLookup::start()
{
    m_lookup->start();
}
