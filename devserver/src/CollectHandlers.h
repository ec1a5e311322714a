#pragma once

#include "Context.h"

class Router;

// Collections of schools, majors, school-majors and careers, and their counts.
class CollectHandlers
{
public:
    explicit CollectHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
