#pragma once

#include <QString>
#include <QUrl>

// A failed page load in the platform's terms: its code (-999 cancelled, -1001 timed out, -1009 offline,
// other negative codes for the rest), the address that failed and a description.
struct WebLoadError
{
    static constexpr int kCancelled = -999;
    static constexpr int kTimedOut = -1001;
    static constexpr int kUnsupportedURL = -1002;
    static constexpr int kCannotFindHost = -1003;
    static constexpr int kCannotConnectToHost = -1004;
    static constexpr int kNotConnectedToInternet = -1009;
    static constexpr int kUnknown = -1;

    int code = kUnknown;
    QUrl failingUrl;
    QString description;

    // The platform code of a web engine failure: `stopped` for a load that was stopped (by the app or a
    // refused navigation), else the engine's network error number.
    static int platformCode(bool stopped, int engineCode);
};
