#pragma once

// Paths of this build that tests need: the stand-in server's binary, the app's, the screenshot folder,
// the sources.
namespace BuildPaths {

// Sets BRIGHTPATH_SCREENSHOTS, BRIGHTPATH_DEVSERVER, BRIGHTPATH_SOURCE_DIR and BRIGHTPATH_APP unless
// already set.
void exportToEnvironment();

} // namespace BuildPaths
