#pragma once

#include "LocationProvider.h"

// The location service of this machine. A desktop here has no positioning hardware and no
// geocoder, so it answers as a phone without location services does: authorisation is denied and
// every request fails, later on the main thread.
class LocationSystemProvider : public LocationProvider
{
    Q_OBJECT

public:
    explicit LocationSystemProvider(QObject *parent = nullptr);

    Authorization authorizationStatus() const override;
    void requestWhenInUseAuthorization() override;
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;
    bool isUpdatingLocation() const override;
    void reverseGeocode(const LocationCoordinate &coordinate, QObject *context,
                        GeocodeCompletion completion) override;

private:
    Authorization m_status = Authorization::NotDetermined;
    bool m_updating = false;
};
