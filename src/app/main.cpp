/*
 * Hands the command line to AppDelegate::run and returns its result.
 */
#include "AppDelegate.h"

int main(int argc, char **argv)
{
    return AppDelegate::run(argc, argv);
}
