#pragma once

#include "Context.h"

class Router;

// The earlier select screen's three lists (schools, majors, school-major pairs) under its range and
// list conditions, with their sorts and paging, and the batch list of saved scores.
class SelectHandlers
{
public:
    explicit SelectHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
