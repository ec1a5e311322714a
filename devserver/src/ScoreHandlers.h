#pragma once

#include "Context.h"

class Router;

// Score placement, batch lines and the figures of the earlier home screens.
class ScoreHandlers
{
public:
    explicit ScoreHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
