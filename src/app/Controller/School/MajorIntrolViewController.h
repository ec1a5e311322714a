#pragma once

#include "MajorTabViewController.h"
#include "View/IntroTextCellNodeDelegate.h"
#include "View/SchMajInsightCellNode.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>


// The first tab of the major and school-major pages: the major's introduction, its gender ratio and
// similar majors (a tap opens that major's page); on the school-major page an insight section with
// the advice badge and the four verdicts comes first. It asks for nothing: its page hands it the
// data, and the insight may come before or after the major's data.
class MajorIntrolViewController : public MajorTabViewController, public IntroTextCellNodeDelegate
{
    Q_OBJECT

public:
    explicit MajorIntrolViewController(QObject *parent = nullptr);

    bool isSchMaj = false;
    std::optional<QVariantMap> insightResultDict;
    std::optional<QVariantMap> majorInfoDict;

    // Keeps the insight; once the table is built, its insight row is built again from it.
    void setInsightResultDict(const std::optional<QVariantMap> &dict);
    // Keeps the major's data and builds the table from it.
    void setMajorInfoDict(const QVariantMap &dict);
    // The major's data could not be had: the tab shows why, with a reload.
    void showMajorInfoFailure(const std::optional<QJsonObject> &answer);

    SchMajInsightCellNode *insightCell() const { return m_insightCell; }
    // The table row of the first similar major (-1 when there is none).
    int firstSimilarRow() const { return m_firstSimilarRow; }

    void didChangeShowArea(double delta) override;
    void gotoTest();
    void handleTestedCharacter();

signals:
    // The reload view was pressed: the page asks for the major's data again.
    void majorInfoReloadRequested();

protected:
    void configureData() override;
    void initUI() override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;

private:
    void rebuild();
    void openSimilarMajorAtRow(int row);

    QPointer<SchMajInsightCellNode> m_insightCell;
    int m_firstSimilarRow = -1;
};
