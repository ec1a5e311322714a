#pragma once

#include "Context.h"

class Router;

// Score placement and the batch lines of the select screen.
class ScoreHandlers
{
public:
    explicit ScoreHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
