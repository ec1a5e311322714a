#pragma once

#include <QString>

// How the stand-in of a social client answers when the app hands a request over to it.
enum class StandInClientBehaviour {
    Approve,      // the person agrees: the request succeeds
    Cancel,       // the person cancels
    Refuse,       // the service refuses (failed authorisation): an answer without a token
    NotInstalled, // no client: the request cannot start
};

// Small helpers shared by the social SDK stand-ins.
class StandInClient
{
public:
    StandInClient() = delete;
    // A fresh unguessable text of 2 x bytes hex digits (request states, stand-in tokens).
    static QString randomHex(int bytes = 16);
};
