#include "FakeLocationProvider.h"

#include <QPointer>
#include <QTimer>

FakeLocationProvider::FakeLocationProvider(QObject *parent) : LocationProvider(parent) {}

void FakeLocationProvider::setAuthorization(Authorization status)
{
    m_status = status;
}

void FakeLocationProvider::setAuthorizationAnswer(Authorization answer)
{
    m_answer = answer;
}

void FakeLocationProvider::setLocation(const LocationCoordinate &coordinate)
{
    m_locationAnswer = LocationAnswer::Coordinate;
    m_coordinate = coordinate;
}

void FakeLocationProvider::setLocationError(const QString &error)
{
    m_locationAnswer = LocationAnswer::Error;
    m_locationError = error;
}

void FakeLocationProvider::setNoLocationAnswer()
{
    m_locationAnswer = LocationAnswer::None;
}

void FakeLocationProvider::setPlacemarks(const QList<LocationPlacemark> &placemarks)
{
    m_placemarks = placemarks;
    m_geocodeError.clear();
}

void FakeLocationProvider::setGeocodeError(const QString &error)
{
    m_placemarks.clear();
    m_geocodeError = error;
}

void FakeLocationProvider::deliverLocation(const LocationCoordinate &coordinate)
{
    if (m_updating)
        emit locationUpdated(coordinate);
}

int FakeLocationProvider::authorizationRequests() const
{
    return m_authorizationRequests;
}

int FakeLocationProvider::startRequests() const
{
    return m_startRequests;
}

int FakeLocationProvider::stopRequests() const
{
    return m_stopRequests;
}

QList<LocationCoordinate> FakeLocationProvider::geocodeRequests() const
{
    return m_geocodeRequests;
}

LocationProvider::Authorization FakeLocationProvider::authorizationStatus() const
{
    return m_status;
}

void FakeLocationProvider::requestWhenInUseAuthorization()
{
    ++m_authorizationRequests;
    if (m_status != Authorization::NotDetermined)
        return;
    QTimer::singleShot(0, this, [this] {
        m_status = m_answer;
        emit authorizationChanged(m_status);
    });
}

void FakeLocationProvider::startUpdatingLocation()
{
    ++m_startRequests;
    m_updating = true;
    auto answer = [this](Authorization status) {
        if (!m_updating)
            return;
        if (status == Authorization::Denied)
            emit locationFailed(QStringLiteral("location access denied"));
        else if (m_locationAnswer == LocationAnswer::Coordinate)
            emit locationUpdated(m_coordinate);
        else if (m_locationAnswer == LocationAnswer::Error)
            emit locationFailed(m_locationError);
    };
    if (m_status == Authorization::NotDetermined) {
        // A device waits for the person's answer before it locates.
        connect(this, &LocationProvider::authorizationChanged, this, answer, Qt::SingleShotConnection);
        return;
    }
    QTimer::singleShot(0, this, [this, answer] { answer(m_status); });
}

void FakeLocationProvider::stopUpdatingLocation()
{
    ++m_stopRequests;
    m_updating = false;
}

bool FakeLocationProvider::isUpdatingLocation() const
{
    return m_updating;
}

void FakeLocationProvider::reverseGeocode(const LocationCoordinate &coordinate, QObject *context,
                                          GeocodeCompletion completion)
{
    m_geocodeRequests << coordinate;
    QPointer<QObject> guard(context);
    const QList<LocationPlacemark> placemarks = m_placemarks;
    const QString error = m_geocodeError;
    QTimer::singleShot(0, this, [guard, placemarks, error, completion = std::move(completion)] {
        if (guard && completion)
            completion(placemarks, error);
    });
}
