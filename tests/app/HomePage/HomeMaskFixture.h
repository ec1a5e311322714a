#pragma once

#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/HomePage/HomeMaskView.h"
#include "Controller/HomePage/HomeMaskViewDelegate.h"
#include "Util/ToolsUtil.h"
#include "View/CustomUISlider.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StepClock.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewAlpha.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Stands in for the score home: implements the overlay's host interface and writes down every call,
// in order, with what the overlay and the settings looked like at that moment. Completions it is
// given are kept for the test to answer.
class ScriptedMaskHost : public QObject, public HomeMaskViewDelegate
{
public:
    struct Call
    {
        QString name;
        bool withCompletion = false;
        bool overlayHidden = false;
        QVariantMap settings;
    };

    QPointer<HomeMaskView> overlay;
    QList<Call> calls;
    DataCompletion lastCompletion;

    QStringList names() const
    {
        QStringList out;
        for (const Call &c : calls)
            out << c.name;
        return out;
    }

    void gotoSelectLocationFromMaskView() override { record(QStringLiteral("gotoSelectLocationFromMaskView"), false); }
    void gotoSubmitEducationBasicInfo(DataCompletion completion) override
    {
        record(QStringLiteral("gotoSubmitEducationBasicInfo"), bool(completion));
        lastCompletion = std::move(completion);
    }
    void gotoSubmitLastScoreInfo(DataCompletion completion) override
    {
        record(QStringLiteral("gotoSubmitLastScoreInfo"), bool(completion));
        lastCompletion = std::move(completion);
    }
    void gotoShowGuide() override { record(QStringLiteral("gotoShowGuide"), false); }
    void gotoSaveUserConfig() override { record(QStringLiteral("gotoSaveUserConfig"), false); }
    void gotoAnalysisScore() override { record(QStringLiteral("gotoAnalysisScore"), false); }

private:
    void record(const QString &name, bool withCompletion)
    {
        calls.append({name, withCompletion, overlay && overlay->isHidden(), ToolsUtil::getUserConfig()});
    }
};

// The overlay in a phone window as the score home puts it there, over a fresh app home, with
// animations off, info texts that stay until read and a clock the test moves by hand.
class HomeMaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0);
        StepClock::setManualForTesting(true);
    }

    void TearDown() override
    {
        if (AlertController *alert = AlertController::current())
            alert->close();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        StepClock::setManualForTesting(false);
        Animations::setEnabled(true);
    }

    // A new overlay as the score home makes it when no track is stored.
    HomeMaskView *showOverlay()
    {
        window = std::make_unique<AppWindow>();
        window->makeKeyAndVisible();
        mask = new HomeMaskView(window->rect(), window.get());
        host.overlay = mask;
        mask->setDelegate(&host);
        mask->show();
        mask->raise();
        settle();
        return mask;
    }

    // The host shows the same overlay again: un-hidden, faded back in.
    void showAgain()
    {
        mask->show();
        ViewAlpha::fade(mask, 1.0, HomeMaskView::kFadeMs);
        settle();
    }

    static void settle() { TestUtil::spin(10); }

    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap u = ToolsUtil::getUserConfig();
        u.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(u);
    }
    static void setLocation(const QString &province)
    {
        QVariantMap a = ToolsUtil::getAppConfig();
        a.insert(QStringLiteral("current_location"), province);
        ToolsUtil::saveAppConfigToNSUserDefaults(a);
    }
    // What the province picker does: store the province, then tell whoever listens.
    static void pickProvince(const QString &province, const QString &type = QStringLiteral("home"))
    {
        setLocation(province);
        NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Selected_Location"),
                                                 QVariantList{type, province});
    }

    static void tap(QWidget *widget, QPoint at = {})
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        settle();
    }
    // A tap on the action button, then the short wait after which it acts.
    void tapAction()
    {
        tap(mask->actionButton());
        StepClock::advanceForTesting(HomeMaskView::kActionDelayMs);
        settle();
    }

    QPushButton *button(int tag) const { return qobject_cast<QPushButton *>(mask->viewWithTag(tag)); }
    QLineEdit *field(int tag) const { return qobject_cast<QLineEdit *>(mask->viewWithTag(tag)); }
    CustomUISlider *slider(int tag) const { return qobject_cast<CustomUISlider *>(mask->viewWithTag(tag)); }

    // Types into a field as a person does (focus, keys), leaving it with focus.
    void type(int tag, const QString &text)
    {
        QLineEdit *f = field(tag);
        ASSERT_NE(f, nullptr);
        f->setFocus(Qt::MouseFocusReason);
        settle();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
        settle();
    }
    // Leaves the field the way a tap elsewhere in the box does.
    void leaveField()
    {
        QTest::mouseClick(mask->contentView(), Qt::LeftButton, {}, QPoint(5, 200));
        settle();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }

    // The overlay entered directly at step 3, as the score home does for a new score.
    void enterAtStep3()
    {
        mask->loadStep(3);
        StepClock::advanceForTesting(HomeMaskView::kPrepareInputMs);
        settle();
    }

    std::unique_ptr<AppWindow> window;
    QPointer<HomeMaskView> mask;
    ScriptedMaskHost host;
    TempHome home;
};
