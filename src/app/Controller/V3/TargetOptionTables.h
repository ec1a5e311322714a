#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The rows and option tables of the intent filter screen. An option is either a text (shown and
// stored) or a pair {"name": shown, "value": stored}; the first option of every table means "any"
// (the localised "any" text, or the pair with value "all"). The region table is built from the
// resource files "province" (property list, "province" array of {"name"}) and "loc" (JSON text,
// "location" array of {"loc_namecn", "loc_id"}): "any", the heading "热门城市", the hot cities, the
// heading "全部省份", the provinces. Headings carry the value "no".
class TargetOptionTables
{
public:
    // Builds every table; the region table from the shipped files, or from the given paths.
    explicit TargetOptionTables(const QString &provincePath = {}, const QString &locPath = {});
    // The tables of the shipped files, built once: they do not change while the program runs, and
    // reading the region files is most of what building them costs.
    static const TargetOptionTables &shipped();

    QStringList leftTitleList;
    QStringList rightTitleList;
    QStringList leftIconList;
    QStringList rightIconList;

    QStringList hotCityList;
    QVariantList provinceList; // the "province" file's entries
    QVariantList areaList;
    QVariantList schoolTypeArr;
    QVariantList schoolLevelArr;
    QVariantList masterRatioArr;
    QVariantList abroadRatioArr;
    QVariantList fmRatioArr;
    QVariantList bkMajorTypeArr;
    QVariantList zkMajorTypeArr;
    QVariantList abroadDifficultArr;

    // The text shown for an option, and the value stored for it.
    static QString optionName(const QVariant &option);
    static QString optionValue(const QVariant &option);
    // The "any" option (index 0 of every table): a pair with value "all", or the localised "any" text.
    static bool isAnyOption(const QVariant &option);
    // A heading of the region table (value "no"): shown, never chosen.
    static bool isHeading(const QVariant &option);

private:
    void buildAreaList(const QString &provincePath, const QString &locPath);
};
