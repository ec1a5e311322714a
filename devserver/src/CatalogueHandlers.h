#pragma once

#include "Context.h"

class Router;

// School, major, school-major and career pages, the major catalogue and search.
class CatalogueHandlers
{
public:
    explicit CatalogueHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

private:
    Context &m_ctx;
};
