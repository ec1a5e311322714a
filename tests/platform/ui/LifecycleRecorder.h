#pragma once

#include "ui/ViewController.h"

#include <QStringList>

// A screen that writes every lifecycle call into a shared journal as "<name>:<call>".
class LifecycleRecorder : public ViewController
{
public:
    // The journal is borrowed and must outlive the screen, which may still write while it
    // disappears.
    LifecycleRecorder(const QString &name, QStringList *journal)
        : m_name(name)
        , m_journal(journal)
    {
        setTitle(name);
    }

    // Set to false to make this screen refuse the back button.
    bool allowBack = true;

protected:
    void viewDidLoad() override { note(QStringLiteral("load")); }
    void viewWillAppear(bool) override { note(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { note(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { note(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { note(QStringLiteral("didDisappear")); }
    bool navigationShouldPopOnBackButton() override { return allowBack; }

private:
    void note(const QString &call) { m_journal->append(m_name + QLatin1Char(':') + call); }
    QString m_name;
    QStringList *m_journal;
};
