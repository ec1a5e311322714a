#pragma once

// The application object: owns the launch sequence and the window.
class AppDelegate
{
public:
    static int run(int argc, char **argv);
};
