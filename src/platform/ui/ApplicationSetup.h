#pragma once

// What every process that shows the app's windows (the app, its tests, its benchmarks) settles before
// it makes its QApplication, so that they all run on the same footing.
namespace ApplicationSetup {

void beforeApplication();

} // namespace ApplicationSetup
