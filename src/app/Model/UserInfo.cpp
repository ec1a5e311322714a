/*
 * Reads the five user fields from the answer's "data" object, where "userLogo" and "nickName" are
 * camel-case keys.
 */
#include "UserInfo.h"

#include "foundation/ModelReader.h"

void UserInfo::mapFields(ModelReader &r)
{
    r.text("gender", "data.gender", gender);
    r.text("token", "data.token", token);
    r.text("userLogo", "data.userLogo", userLogo);
    r.text("nickName", "data.nickName", nickName);
    r.integer("uid", "data.uid", uid);
}
