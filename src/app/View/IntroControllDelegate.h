#pragma once

// Told when the student starts the app from the swipe intro's last page.
class IntroControllDelegate
{
public:
    virtual ~IntroControllDelegate() = default;
    virtual void start() = 0;
};
