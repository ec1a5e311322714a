#pragma once

#include "Context.h"

class Router;

// The recommendation and the school and major finders.
class RecommendHandlers
{
public:
    explicit RecommendHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
