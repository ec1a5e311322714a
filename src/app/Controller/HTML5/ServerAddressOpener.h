#pragma once

#include <QString>

#include <functional>

class BaseViewController;
class NavigationController;
class ViewController;

// Where an address that the server hands over (a collected row, a campaign, a banner, a ranking, a
// tool page) opens. Only the web host's own pages open in the in-app page, which adds the student's
// track and province and the session cookie; any other http(s) address goes to the system browser
// with nothing added; anything else is refused.
namespace ServerAddressOpener {

enum class Destination { InAppPage, SystemBrowser, Refused };

Destination destinationOf(const QString &address);

// Makes the in-app page for an address of the web host.
using PageFactory = std::function<ViewController *(const QString &address)>;

// Opens the address where it belongs; the in-app page (a plain web page unless makePage says
// otherwise) is pushed on nav with the bottom bar hidden. Without nav the web host's page is refused.
Destination open(const QString &address, NavigationController *nav, const PageFactory &makePage = {});

// Opens the address from a screen, on the screen's navigation stack; when nothing opens it the screen
// says why with refusedText (no word when that is empty).
Destination openFrom(BaseViewController *from, const QString &address, const QString &refusedText);

} // namespace ServerAddressOpener
