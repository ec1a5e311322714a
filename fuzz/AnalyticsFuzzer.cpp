// The analytics event file as its reader goes through it line by line.
#include "services/AnalyticsRecorder.h"

#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::reset();
    FuzzHome::path();
    FuzzHome::writeFile(AnalyticsRecorder::filePath(), data, size);
    for (const AnalyticsRecorder::Event &event : AnalyticsRecorder::recordedEvents())
        (void)event.attributes.size();
    return 0;
}
