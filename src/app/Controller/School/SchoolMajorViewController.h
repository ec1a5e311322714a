#pragma once

#include "SchoolTabViewController.h"

#include <QSet>
#include <QVariantList>

// The school page's third tab: the school's majors by category for the student's province and
// track; a category opens to list its majors, and a major opens the school-major page.
class AttributedString;

class SchoolMajorViewController : public SchoolTabViewController
{
    Q_OBJECT

public:
    explicit SchoolMajorViewController(QObject *parent = nullptr);

    QVariantList majorList;
    // Open categories by number (1 for the first).
    QSet<int> selectedArr;

    // The request's parameters from the settings (filter entries only when present).
    static QVariantMap requestParams(const QString &schId);
    // The texts of a major's row: subtitle (average score) and tag (admitted count).
    static QString subTitleFor(const QVariantMap &major);
    static QString tagTextFor(const QVariantMap &major);
    // The title row's text in its runs: the count's part large and dark, the rest small and grey.
    static AttributedString titleRuns(const QString &title);

    void getSchoolMajorData();
    void doButton(int section);
    // The title row alone (a total of 0 until an answer lists the majors), and the height it takes.
    void selectFavMajor();
    // Opens the school-major page of the major on that table row; shows why when it has no id.
    void openMajorAtRow(int row);

protected:
    void initUI() override;
    QList<QFont> rowFonts() const override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;

private:
    void rebuild();
    QList<QPair<int, int>> m_rowMajors; // table row -> (category, major index)
    int m_turning = 0; // while rebuilding: the category just opened, -1 after a close (all open ones), else 0
};
