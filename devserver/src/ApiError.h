#pragma once

#include <QString>

// A refusal with one of the codes of the answer envelope's error table. Handlers throw it; the router turns
// it into an answer, so a refused request never reaches the database.
struct ApiError
{
    enum Code {
        ParameterError = 10001,
        ParameterTypeError = 10002,
        ParameterMissing = 10003,
        ServerError = 10004,
        UidError = 11001,
        ProvinceError = 11002,
        ProvinceNotSupported = 11003,
        TokenError = 11004,
        ParameterFormatError = 11005,
        AccountForbidReset = 11200,
        AccountNoExist = 11201,
        AuthCodeWrong = 11202,
        PasswordWrong = 11203,
        AccountServiceWrong = 11204,
        // Not in the client's table: the client shows "msg" for it.
        AccountExists = 11210,
        TooManyAuthCodes = 11211,
        TooManyWrongPasswords = 11212,
        FeedbackTooLong = 11220,
    };

    int code;
    QString msg;
};
