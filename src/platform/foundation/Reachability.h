#pragma once

#include <QString>

// Network reachability as a hint: this machine may report "online" with no internet at all.
// The app reads Reachability::current(); tests install a fake with setCurrent().
class Reachability
{
public:
    enum class ConnectionType { None, Cellular2G, Cellular3G, Cellular4G, LTE, WiFi, Ethernet, Unknown };

    virtual ~Reachability();

    virtual bool isReachable() const = 0;
    // The local Wi-Fi (or another local network) is reachable.
    virtual bool isLocalNetworkReachable() const { return connectionType() == ConnectionType::WiFi || connectionType() == ConnectionType::Ethernet; }
    virtual ConnectionType connectionType() const = 0;

    // The installed instance, else the system one (QNetworkInformation).
    static Reachability &current();
    // Not owned; nullptr goes back to the system one.
    static void setCurrent(Reachability *reachability);
};
