#pragma once

#include "Controller/BaseViewController.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class PlacedSheetButton;
class QPushButton;
class TableView;

// The result of the personality test: the type's letters with their names, its role and
// description (resource "testDesc"), and the jobs the server matches to it, each unfolding into its
// majors. This page owns the stored type: leaving by the back button stores it (user setting
// "cp_result" and the recommendation filter's copy) and returns past the test screens; the retest
// clears both and goes back to start again.
class TestResultViewController : public BaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    explicit TestResultViewController(QObject *parent = nullptr);

    // Input: the type to show, set before the push.
    QString finalResultString;

    QHash<QString, QColor> textColorArr;
    QHash<QString, QString> textArr;
    QVariantMap resultDict;
    std::optional<QVariantList> dataArr;
    QStringList selectedArr;
    bool showAllFlag = false;
    bool testAgainFlag = false;

    // Reads another file in place of the "testDesc" resource (tests); empty goes back to it.
    static void setDescriptionPathForTesting(const QString &path);

    // The colour and localised name of the type's letter at that position (invalid / empty when the
    // position or the letter is unknown).
    QColor getTextColor(int index) const;
    QString getText(int index) const;

    TableView *tableView() const { return m_tableView; }
    QPushButton *testAgainButton() const { return m_testAgainButton; }
    qreal summaryHeaderBaseHeight() const { return m_baseHeight; }
    // Request answers that arrived (tests).
    int answersReceived() const { return m_answers; }

    void configureData() override;
    void initUI() override;
    void getTestResult();

    // Stores the type: "cp_result" in the user settings and in the recommendation filter, in one
    // save, then "Notification_Home_Refresh_Data".
    void gotoDone();
    // The retest confirmation; gotoTestAgainConfirmed is its yes.
    void gotoTestAgain();
    void gotoTestAgainConfirmed();
    void touchShowAll();
    void touchDownShowAll(PlacedSheetButton *button);
    // A job header's button: tag = section + 100.
    void doButton(QPushButton *button);

    // The back button's hook: stores the type and pops to the screen the test was opened for.
    bool navigationShouldPopOnBackButton() override;

    int numberOfSections(TableView *table) override;
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    qreal heightForHeader(TableView *table, int section) override;
    qreal heightForFooter(TableView *table, int section) override;
    QWidget *viewForHeader(TableView *table, int section) override;
    bool headerIsCurrent(TableView *table, int section, QWidget *header) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

private:
    QWidget *makeSummaryHeader();
    QWidget *makeJobHeader(int section);
    // What a header shows, kept on it: a reload keeps a header whose key has not changed.
    QString headerKey(int section) const;
    QVariantMap typeEntry() const;
    QVariantList majorsOf(int section) const;
    qreal descriptionHeight() const;
    void presentMajor(const QVariantMap &major);

    TableView *m_tableView = nullptr;
    QPushButton *m_testAgainButton = nullptr;
    qreal m_baseHeight = 0;
    int m_toggledSection = -1;
    int m_answers = 0;
};
