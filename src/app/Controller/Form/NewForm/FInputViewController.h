#pragma once

#include "Controller/V3/InputViewController.h"
#include "Util/WeakDelegate.h"

#include <QPointer>

class QPushButton;
class FInputViewControllerlDelegate;

// The wizard's score step: score entry inside the wizard, on white. Its checks and its placement are
// score entry's (score, track and placement stored together, only once the server placed the score);
// a placed score tells the host to go on instead of leaving. A return link lets the student leave the
// wizard when going on is not possible: from the second failed placement, at once when the placement
// could not reach the server, and at once for a province without data.
class FInputViewController : public InputViewController
{
    Q_OBJECT

public:
    explicit FInputViewController(QObject *parent = nullptr);

    FInputViewControllerlDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FInputViewControllerlDelegate *delegate);

    int requestTime() const { return m_requestTime; }
    // The way back, null until first offered.
    QPushButton *returnLabel() const { return m_returnLabel; }

    void initUI() override;
    void returnBack();

protected:
    void placementStored() override;
    void placementFailed(const std::optional<QJsonObject> &answer) override;
    void provinceRefused() override;
    QColor pageColor() const override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showReturnLink();
    QPushButton *makeReturnLink();
    void layoutReturnLink();

    WeakDelegate<FInputViewControllerlDelegate> m_delegate;
    QPushButton *m_returnLabel = nullptr;
    int m_requestTime = 0;
    QString m_pendingRefusal;
};
