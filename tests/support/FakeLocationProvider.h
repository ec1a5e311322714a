#pragma once

#include "services/LocationProvider.h"

#include <QList>
#include <optional>

// A location service whose answers the owner sets (tests, the demo). It answers later on the main
// loop, as a device does, and counts what it was asked.
class FakeLocationProvider : public LocationProvider
{
    Q_OBJECT

public:
    explicit FakeLocationProvider(QObject *parent = nullptr);

    // Script.
    void setAuthorization(Authorization status);         // status before asking (default NotDetermined)
    void setAuthorizationAnswer(Authorization answer);   // what the person answers (default WhenInUse)
    void setLocation(const LocationCoordinate &coordinate); // delivered after start (the default)
    void setLocationError(const QString &error);          // delivered after start instead
    void setNoLocationAnswer();                            // start gets no answer at all
    void setPlacemarks(const QList<LocationPlacemark> &placemarks); // geocoding answer
    void setGeocodeError(const QString &error);           // geocoding fails with no placemarks

    // Delivers a location now (another update while updating).
    void deliverLocation(const LocationCoordinate &coordinate);

    // Record.
    int authorizationRequests() const;
    int startRequests() const;
    int stopRequests() const;
    QList<LocationCoordinate> geocodeRequests() const;

    Authorization authorizationStatus() const override;
    void requestWhenInUseAuthorization() override;
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;
    bool isUpdatingLocation() const override;
    void reverseGeocode(const LocationCoordinate &coordinate, QObject *context,
                        GeocodeCompletion completion) override;

private:
    enum class LocationAnswer { Coordinate, Error, None };

    Authorization m_status = Authorization::NotDetermined;
    Authorization m_answer = Authorization::WhenInUse;
    LocationAnswer m_locationAnswer = LocationAnswer::Coordinate;
    LocationCoordinate m_coordinate{39.9042, 116.4074};
    QString m_locationError;
    QList<LocationPlacemark> m_placemarks;
    QString m_geocodeError;
    bool m_updating = false;
    int m_authorizationRequests = 0;
    int m_startRequests = 0;
    int m_stopRequests = 0;
    QList<LocationCoordinate> m_geocodeRequests;
};
