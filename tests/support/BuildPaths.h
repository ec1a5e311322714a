#pragma once

// Paths of this build that tests need: the stand-in server's binary, the screenshot folder, the sources.
namespace BuildPaths {

// Sets BRIGHTPATH_SCREENSHOTS, BRIGHTPATH_DEVSERVER and BRIGHTPATH_SOURCE_DIR unless already set.
void exportToEnvironment();

} // namespace BuildPaths
