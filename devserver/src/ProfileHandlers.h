#pragma once

#include "Context.h"

class Router;

// What the server keeps for a signed-in user: the exam profile; feedback and the campaign.
class ProfileHandlers
{
public:
    explicit ProfileHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
