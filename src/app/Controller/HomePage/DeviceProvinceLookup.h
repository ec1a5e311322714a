#pragma once

#include <QObject>
#include <QString>

class LocationLookup;
class LocationProvider;

// Finds the device's province once, for the home screens: the first place's province and city
// without their "省" and "市" endings. A failure or an answer without a province is only logged.
class DeviceProvinceLookup : public QObject
{
    Q_OBJECT

public:
    explicit DeviceProvinceLookup(QObject *parent = nullptr);
    ~DeviceProvinceLookup() override;

    void start();

signals:
    void provinceFound(const QString &province, const QString &city);

private:
    LocationProvider *m_provider = nullptr;
    LocationLookup *m_lookup = nullptr;
};
