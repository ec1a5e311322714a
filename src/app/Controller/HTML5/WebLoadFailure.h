#pragma once

struct WebLoadError;

// Which failed loads of the app's web pages are shown: not a command address the view refused to
// load, not a load cancelled by a newer one. Every failure is logged.
class WebLoadFailure
{
public:
    WebLoadFailure() = delete;

    static bool isShown(const WebLoadError &error);
};
