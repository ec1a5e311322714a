#pragma once

class ViewController;

// The push from a tab's screens to a screen of their own: the tab bar hides while that screen
// shows. A screen with no stack to go on is dropped.
class TabBarPush
{
public:
    TabBarPush() = delete;

    static void pushHidingBottomBar(ViewController *from, ViewController *screen, bool animated = true);
};
