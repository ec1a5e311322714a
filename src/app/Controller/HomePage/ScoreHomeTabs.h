#pragma once

class TabBarController;

// The earlier tab bar of the score home: tab 0 the score home, tab 1 the select screen, each inside
// a fading navigation controller. No builder of the live launch makes it; `--root score` does.
namespace ScoreHomeTabs {

TabBarController *make();

} // namespace ScoreHomeTabs
