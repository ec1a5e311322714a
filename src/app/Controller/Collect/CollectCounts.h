#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class BaseRequestInfo;

// The student's collection counts: four slots (0 schools, 1 majors, 2 school-majors, 3 careers) and
// the number of forms, as the settings keep them (as decimal text) and as the server's count answer
// ("collect_list" of "collect_type" and "count") gives them.
class CollectCounts
{
public:
    static constexpr int kSlots = 4;
    static const QString kFormCountKey;

    // The settings key of a slot ("user_collect_scjmaj_count" is spelled so), and its type in answers.
    static QString slotKey(int slot);
    static QString slotType(int slot);

    static bool signedIn();
    // The track and token of the student, as the count and collection requests send them.
    static BaseRequestInfo trackAndToken();

    // A stored or answered count as decimal text; nothing when it is no whole number of zero or more.
    static std::optional<QString> countText(const QVariant &value);
    // Overwrites each slot of counts (at least four long) that the settings hold a count for.
    static void readStored(QStringList &counts);

    struct Answered
    {
        std::array<std::optional<QString>, kSlots> slotCounts;
        std::optional<QString> forms;
    };
    // The counts of a count answer, each stored in the settings as it is read; entries of another
    // type or without a whole count are passed over.
    static Answered store(const QJsonObject &answer);
};
