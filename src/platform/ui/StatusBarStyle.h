#pragma once

// The content style of the status bar: dark clock and icons (the default) or white ones.
enum class StatusBarStyle {
    Default,
    LightContent,
};
