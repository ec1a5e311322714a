#pragma once

class Catalogue;

namespace httplib {
class Server;
}

// The web host's pages of the earliest home screen: the banners' pages and pictures, the ranking
// pictures, the six tool pages and the score-line page of a province and track.
class HomePages
{
public:
    static void install(httplib::Server &server, const Catalogue &catalogue);
};
