#pragma once

#include "Context.h"

#include <QJsonArray>

class Router;

// "data?id=banner" and "data?id=rank": the banner entries and the ranking sections of the earliest
// home screen and the rankings list, each pointing at a page the web host serves (HomePages).
class BannerHandlers
{
public:
    explicit BannerHandlers(Context &context) : m_ctx(context) {}
    void install(Router &router);

    // The answers' "data", for a web host at baseUrl ("http://host:port/").
    static QJsonArray banners(const QString &baseUrl);
    static QJsonArray rankSections(const QString &baseUrl);

private:
    Context &m_ctx;
};
