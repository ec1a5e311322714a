#pragma once

namespace httplib {
class Server;
}

// The web host's pages that the app shows in its web views: the two ranking lists, the same-score
// report, a campaign page and the user protocol. Small HTML pages whose links send each command of the
// app's page bridge ("sendtoios:..."), so the bridge can be tried end to end.
class WebPages
{
public:
    static void install(httplib::Server &server);
};
