#pragma once

#include "LocationCoordinate.h"
#include "LocationPlacemark.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class LocationProvider;

// Finds where the device is, once: asks for authorisation while in use (when not yet asked),
// starts updating, stops at the first answer of any kind (a location, a failure, or the time-out),
// and reverse-geocodes that location. Exactly one of placemarksFound or failed follows each
// start(); nothing follows after cancel() or once the lookup is destroyed.
class LocationLookup : public QObject
{
    Q_OBJECT

public:
    // The provider is not owned and must outlive the lookup.
    explicit LocationLookup(LocationProvider *provider, QObject *parent = nullptr);
    ~LocationLookup() override;

    // Time allowed for the whole lookup (authorisation, fix and geocoding); default 30 s.
    void setTimeoutMs(int ms);
    int timeoutMs() const;

    void start(); // starts again when already running (the earlier lookup is dropped)
    void cancel();
    bool isRunning() const;

signals:
    // At least one placemark; the first is the device's place.
    void placemarksFound(const LocationCoordinate &coordinate, const QList<LocationPlacemark> &placemarks);
    void failed(const QString &error);

private:
    void onAuthorizationChanged();
    void onLocation(const LocationCoordinate &coordinate);
    void onLocationFailed(const QString &error);
    void stopUpdating();
    void fail(const QString &error);

    QPointer<LocationProvider> m_provider;
    QTimer m_timeout;
    int m_generation = 0;
    bool m_running = false;
    bool m_located = false; // a location arrived; geocoding is under way
};
