#pragma once

#include "LocationCoordinate.h"
#include "LocationPlacemark.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The device's location service: authorisation, location updates and reverse geocoding. Every
// answer arrives later on the main thread (never inside the call that asked). Authorisation is
// asked for use while the app is in use only; there is no background access.
class LocationProvider : public QObject
{
    Q_OBJECT

public:
    enum class Authorization { NotDetermined, Denied, WhenInUse };
    using GeocodeCompletion = std::function<void(const QList<LocationPlacemark> &placemarks, const QString &error)>;

    explicit LocationProvider(QObject *parent = nullptr);
    ~LocationProvider() override;

    virtual Authorization authorizationStatus() const = 0;
    // Asks the person once; authorizationChanged follows when the answer is known.
    virtual void requestWhenInUseAuthorization() = 0;

    // Starts delivering locationUpdated (or locationFailed) until stopUpdatingLocation.
    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;
    virtual bool isUpdatingLocation() const = 0;

    // Names the place; completion gets the placemarks (possibly none) and an error text when it
    // failed. The completion is not called once context is destroyed.
    virtual void reverseGeocode(const LocationCoordinate &coordinate, QObject *context,
                                GeocodeCompletion completion) = 0;

    // A new provider of the kind this process uses: the system's by default; tests install a fake.
    static LocationProvider *create(QObject *parent = nullptr);
    using Factory = std::function<LocationProvider *(QObject *parent)>;
    static void setFactory(Factory factory); // an empty factory restores the system's

signals:
    void authorizationChanged(LocationProvider::Authorization status);
    void locationUpdated(const LocationCoordinate &coordinate);
    void locationFailed(const QString &error);
};
