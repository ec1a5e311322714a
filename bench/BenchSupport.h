#pragma once

// Small measuring helpers shared by the benchmark programs.
#include "Util/DBUtil.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace BenchSupport {

// CPU time of the calling thread, so that other processes on the machine do not count against a figure.
inline long long threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

// CPU time of the whole process: for work that a thread of its own shares (the score store's).
inline long long processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Fills the score store of the current app home with that many acknowledged saved scores, one a day,
// the newest with a school option number, as a long history of a returning student.
inline void fillSavedScores(int count)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < count; ++i)
        rows.append({{"score_id", QString::number(100000 + i)}, {"score", QString::number(400 + i % 300)},
                     {"grade_rank", QString::number(1 + i % 50)}, {"grade_cnt", "300"}, {"max_score", "750"},
                     {"time", 1700000000 + i * 86400}});
    DBUtil &db = DBUtil::sharedInstance();
    db.openDB();
    db.replaceAcknowledgedUserScoreData(rows);
    db.updateUserScoreSchoolOptionNumbers("12");
    db.closeDB();
}

// The p-th percentile (0..100) of the values, nearest rank; 0 when there are none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = p / 100.0 * double(values.size());
    size_t index = rank <= 1 ? 0 : size_t(rank + 0.999999) - 1;
    return values[std::min(index, values.size() - 1)];
}

// A line of /proc/self/status in kB ("VmHWM" is the peak resident set, "VmRSS" the current one); -1
// when it cannot be read.
inline long statusKb(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%ld", &kb);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// The process's private written memory in kB ("Private_Dirty" of /proc/self/smaps_rollup: heap, caches,
// nothing of files read); -1 when it cannot be read.
inline long privateDirtyKb()
{
    FILE *rollup = std::fopen("/proc/self/smaps_rollup", "r");
    if (!rollup)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, rollup))
        if (std::sscanf(line, "Private_Dirty: %ld kB", &kb) == 1)
            break;
    std::fclose(rollup);
    return kb;
}

} // namespace BenchSupport
