#pragma once

#include "Controller/BaseViewController.h"

class QPushButton;

// The root screen of the home tab. Until its own screen is built it is a plain column of entries to
// the screens that are built, under its title.
class WellViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit WellViewController(QObject *parent = nullptr);

    // Opens score entry (pushed, the tab bar hidden while it is shown).
    QPushButton *scoreEntryButton() const;
    // Opens the target dashboard (pushed, the tab bar hidden while it is shown).
    QPushButton *dashboardButton() const;
    void gotoDashboard(bool animated = true);

    // At launch: when no score is stored, the dashboard opens at once, and score entry over it.
    bool opensDashboardWithoutScore = false;

protected:
    void initUI() override;
    void viewDidAppear(bool animated) override;

private:
    QPushButton *addEntry(const QString &titleKey);
    void addWebEntries();
    QPushButton *m_scoreEntryButton = nullptr;
    QPushButton *m_dashboardButton = nullptr;
    bool m_appeared = false;
};
