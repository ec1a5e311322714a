#pragma once

#include "Context.h"

class Router;

// Sign-in, registration, SMS codes and password reset.
class AccountHandlers
{
public:
    explicit AccountHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
