#pragma once

#include "SchoolTabViewController.h"
#include "View/IntroTextCellNodeDelegate.h"

#include <QVariantMap>

// The school page's second tab: the introduction text (collapsible) and the male:female ratio.
class SchoolIntroViewController : public SchoolTabViewController, public IntroTextCellNodeDelegate
{
    Q_OBJECT

public:
    explicit SchoolIntroViewController(QObject *parent = nullptr);

    QVariantMap schInfoDict;

    void getSchoolIntro();
    void didChangeShowArea(double delta) override;

protected:
    QList<QFont> rowFonts() const override;
    void sendRequest() override;
    void buildRows(const QJsonObject &data) override;
};
