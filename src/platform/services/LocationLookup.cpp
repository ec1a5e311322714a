/*
 * Runs one location request at a time as a small state machine on m_running, m_located and
 * m_generation. start() asks the provider for authorisation and updates; the first location moves
 * the lookup on to geocoding, and placemarksFound or fail() ends it. The timer runs across both
 * stages, so a silent provider still ends in failed. Starting, cancelling and failing all raise
 * m_generation, which lets late callbacks recognise that they belong to an older lookup.
 */
#include "LocationLookup.h"

#include "LocationProvider.h"

LocationLookup::LocationLookup(LocationProvider *provider, QObject *parent) : QObject(parent), m_provider(provider)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(30000);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(QStringLiteral("location timed out")); });
    if (m_provider) {
        connect(m_provider, &LocationProvider::authorizationChanged, this, &LocationLookup::onAuthorizationChanged);
        connect(m_provider, &LocationProvider::locationUpdated, this, &LocationLookup::onLocation);
        connect(m_provider, &LocationProvider::locationFailed, this, &LocationLookup::onLocationFailed);
    }
}

LocationLookup::~LocationLookup()
{
    // The provider is not owned, so updates started here would otherwise go on after the lookup is
    // gone. No signal is emitted.
    if (m_running)
        stopUpdating();
}

void LocationLookup::setTimeoutMs(int ms)
{
    m_timeout.setInterval(ms);
}

int LocationLookup::timeoutMs() const
{
    return m_timeout.interval();
}

void LocationLookup::start()
{
    if (m_running)
        cancel();
    ++m_generation;
    m_running = true;
    m_located = false;
    if (!m_provider) {
        fail(QStringLiteral("no location service"));
        return;
    }
    const LocationProvider::Authorization status = m_provider->authorizationStatus();
    if (status == LocationProvider::Authorization::Denied) {
        // Answer later, as every other outcome arrives.
        const int generation = m_generation;
        QTimer::singleShot(0, this, [this, generation] {
            // The lookup may have been cancelled or restarted before this runs; a restart sets
            // m_running again, so only the generation tells the two apart.
            if (m_running && generation == m_generation)
                fail(QStringLiteral("location access denied"));
        });
        return;
    }
    m_timeout.start();
    if (status == LocationProvider::Authorization::NotDetermined)
        m_provider->requestWhenInUseAuthorization();
    m_provider->startUpdatingLocation();
}

void LocationLookup::cancel()
{
    if (!m_running)
        return;
    stopUpdating();
    m_running = false;
    m_timeout.stop();
    ++m_generation;
}

bool LocationLookup::isRunning() const
{
    return m_running;
}

void LocationLookup::onAuthorizationChanged()
{
    // Once a location has arrived, a withdrawn authorisation no longer matters.
    if (m_running && !m_located && m_provider
        && m_provider->authorizationStatus() == LocationProvider::Authorization::Denied)
        fail(QStringLiteral("location access denied"));
}

void LocationLookup::onLocation(const LocationCoordinate &coordinate)
{
    if (!m_running || m_located)
        return;
    m_located = true;
    stopUpdating();
    // Example: the first lookup captures 1; restarting during geocoding raises the counter to 2 in
    // cancel() and 3 in start(), so the old completion is dropped although m_running is true.
    const int generation = m_generation;
    m_provider->reverseGeocode(coordinate, this,
                               [this, generation, coordinate](const QList<LocationPlacemark> &placemarks,
                                                              const QString &error) {
                                   if (!m_running || generation != m_generation)
                                       return;
                                   if (placemarks.isEmpty()) {
                                       fail(error.isEmpty() ? QStringLiteral("no results were returned") : error);
                                       return;
                                   }
                                   // Cleared before the signal, so a slot may call start() from
                                   // inside it.
                                   m_running = false;
                                   m_timeout.stop();
                                   emit placemarksFound(coordinate, placemarks);
                               });
}

void LocationLookup::onLocationFailed(const QString &error)
{
    if (m_running && !m_located)
        fail(error);
}

void LocationLookup::stopUpdating()
{
    if (m_provider && m_provider->isUpdatingLocation())
        m_provider->stopUpdatingLocation();
}

void LocationLookup::fail(const QString &error)
{
    if (!m_running)
        return;
    stopUpdating();
    m_running = false;
    m_timeout.stop();
    // Invalidates a geocoding answer still on its way, for instance after the time-out.
    ++m_generation;
    emit failed(error);
}
