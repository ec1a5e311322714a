#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

class AttributedString;
class CollectionListCell;
class MajorInfo;

// The four lists of the collections screen (tab 1 schools, 2 majors, 3 school-majors, 4 careers) as
// the server gave them, and how a row of each fills its card. A list that was never loaded, or was
// dropped to be asked for again, is absent.
class CollectionLists
{
public:
    // Lines of the rows, with their styled ranges bounded to the text.
    static AttributedString rankLine(const QJsonValue &rankIndex);
    static AttributedString volunteerLine(const QString &formatKey, const QString &year, const QString &value);
    // The last two digits of a four-digit year text; a shorter text as it is, "-" when empty.
    static QString shortYear(const QString &year);
    // A text or whole number of the server's answer as text; anything else is empty.
    static QString valueText(const QJsonValue &value);

    // Rows of tab 1 to 4 (absent: not loaded).
    std::optional<int> size(int tab) const;
    // Takes a tab's list from the server's answer.
    void take(int tab, const QJsonObject &answer);
    void drop(int tab);
    // Fills the card of a row of a tab; a row past the end gets an empty card.
    void fill(CollectionListCell *cell, int tab, int row) const;

    std::optional<QJsonArray> schools;
    std::optional<QList<std::shared_ptr<MajorInfo>>> majors;
    // The school-majors, one row per major with its school's name and id.
    std::optional<QJsonArray> volunteers;
    std::optional<QJsonArray> occupations;
};
