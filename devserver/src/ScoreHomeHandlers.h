#pragma once

#include "Context.h"

class Router;

// The requests of the earlier score home: last year's batch lines, the province's figures, where a
// score stands, how many schools fit it, the account's own saved scores and its school-level settings.
class ScoreHomeHandlers
{
public:
    explicit ScoreHomeHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
