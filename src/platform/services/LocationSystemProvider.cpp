/*
 * Answers location requests with a denial or a failure, posted through zero-length timers so that
 * callers get it only after their call has returned. Two fields hold the state: the authorisation,
 * which moves from NotDetermined to Denied and stays there, and the updating flag.
 */
#include "LocationSystemProvider.h"

#include <QPointer>
#include <QTimer>

namespace {
const QString kUnavailable = QStringLiteral("location services are not available on this device");
} // namespace

LocationSystemProvider::LocationSystemProvider(QObject *parent) : LocationProvider(parent) {}

LocationProvider::Authorization LocationSystemProvider::authorizationStatus() const
{
    return m_status;
}

void LocationSystemProvider::requestWhenInUseAuthorization()
{
    if (m_status != Authorization::NotDetermined)
        return;
    QTimer::singleShot(0, this, [this] {
        m_status = Authorization::Denied;
        emit authorizationChanged(m_status);
    });
}

void LocationSystemProvider::startUpdatingLocation()
{
    if (m_updating)
        return;
    m_updating = true;
    QTimer::singleShot(0, this, [this] {
        // Stopping before the timer fires suppresses the failure; otherwise m_updating stays true
        // afterwards until stopUpdatingLocation().
        if (m_updating)
            emit locationFailed(kUnavailable);
    });
}

void LocationSystemProvider::stopUpdatingLocation()
{
    m_updating = false;
}

bool LocationSystemProvider::isUpdatingLocation() const
{
    return m_updating;
}

void LocationSystemProvider::reverseGeocode(const LocationCoordinate &, QObject *context,
                                            GeocodeCompletion completion)
{
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, this, [guard, completion = std::move(completion)] {
        // A context destroyed in the meantime, or an empty completion, is skipped.
        if (guard && completion)
            completion({}, kUnavailable);
    });
}
