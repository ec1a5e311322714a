#include "WebLoadError.h"

int WebLoadError::platformCode(bool stopped, int engineCode)
{
    if (stopped)
        return kCancelled;
    switch (engineCode) {
    case -3: // aborted
        return kCancelled;
    case -7:   // timed out
    case -118: // connection timed out
        return kTimedOut;
    case -105: // name not resolved
        return kCannotFindHost;
    case -102: // connection refused
    case -109: // address unreachable
        return kCannotConnectToHost;
    case -106: // internet disconnected
        return kNotConnectedToInternet;
    default:
        return kUnknown;
    }
}
