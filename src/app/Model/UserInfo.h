#pragma once

#include "BaseInfo.h"

// The signed-in user, mapped from the whole answer of a sign-in, registration or password reset.
// Like every subclass it leaves code and msg unmapped.
class UserInfo : public BaseInfo
{
public:
    std::optional<QString> gender;
    std::optional<QString> token;
    std::optional<QString> userLogo;
    std::optional<QString> nickName;
    qint64 uid = 0;

    void mapFields(ModelReader &reader) override;
};
