#pragma once

#include "Context.h"

class Router;

// Application forms and the pickers and smart form behind them.
class FormHandlers
{
public:
    explicit FormHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
