#pragma once

#include "TempHome.h"
#include "TestUtil.h"

#include "Controller/BaseViewController.h"
#include "Controller/V3/InputViewController.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "FakeLocationProvider.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "View/ActionButton.h"
#include "View/ActionItemButton.h"
#include "View/ScoreTextField.h"
#include "View/SelectItemChips.h"
#include "foundation/NotificationCenter.h"
#include "ui/Animations.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

// Score entry pushed onto a navigation stack in a phone window, in a fresh home, with animations
// off, Chinese as the device language and a scripted location service (silent unless a test sets
// what it answers).
class ScoreEntryTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(100.0); // info texts stay until read
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        LocationProvider::setFactory([this](QObject *parent) {
            auto *fake = new FakeLocationProvider(parent);
            fake->setNoLocationAnswer();
            if (scriptLocation)
                scriptLocation(fake);
            location = fake;
            return fake;
        });
    }

    void TearDown() override
    {
        window.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        ProgressHUD::setDurationScaleForTesting(1.0);
        LocationProvider::setFactory({});
        ServerUtil::resetEndpoints();
        QLocale::setDefault(QLocale::c());
        Animations::setEnabled(true);
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void setUser(const QString &key, const QVariant &value)
    {
        QVariantMap user = ToolsUtil::getUserConfig();
        user.insert(key, value);
        ToolsUtil::saveUserConfigToNSUserDefaults(user);
    }
    static void setApp(const QString &key, const QVariant &value)
    {
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(key, value);
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }
    static QVariant user(const QString &key) { return ToolsUtil::getUserConfig().value(key); }
    static QVariant app(const QString &key) { return ToolsUtil::getAppConfig().value(key); }

    // Opens score entry as the dashboard does: pushed over a screen of its own.
    InputViewController *openPushed()
    {
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->activateWindow();
        input = new InputViewController;
        nav->pushViewController(input, false);
        settle();
        return input;
    }

    // Opens score entry as the home tab does: the root of a navigation controller presented modally.
    InputViewController *openPresented()
    {
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->activateWindow();
        input = new InputViewController;
        modal = new NavigationController(input);
        nav->topViewController()->presentViewController(modal, false);
        settle();
        return input;
    }

    static void settle() { TestUtil::spin(30); }

    // A person types into the score field (it takes the focus first, as a tap gives it).
    void typeScore(const QString &keys)
    {
        ScoreTextField *field = input->scoreTextField();
        field->setFocus();
        QTest::keyClicks(field, keys);
        settle();
    }
    void clearScore()
    {
        ScoreTextField *field = input->scoreTextField();
        field->setFocus();
        field->end(false);
        while (!field->text().isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        settle();
    }
    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    void pressConfirm() { tap(input->actionButton()); }
    // A person taps a track chip: a click in its middle.
    void tapChip(InputViewController::TrackChip chip)
    {
        SelectItemChips *chips = input->trackChips();
        QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(chip).center());
        settle();
    }

    // The province picker on top of the stack, once score entry pushed it.
    SelectLocationViewController *picker() const
    {
        NavigationController *stack = modal ? modal.data() : nav.data();
        return stack ? qobject_cast<SelectLocationViewController *>(stack->topViewController()) : nullptr;
    }

    // A person taps the province row, then the province in the picker's list.
    void chooseProvince(const QString &name)
    {
        tap(input->locationItemButton());
        SelectLocationViewController *p = picker();
        ASSERT_NE(p, nullptr);
        tapPickerRow(p, name);
    }

    static void tapPickerRow(SelectLocationViewController *p, const QString &name)
    {
        const auto &sections = p->provinceResultList();
        for (int s = 0; s < sections.size(); ++s) {
            for (int r = 0; r < sections[s].size(); ++r) {
                if (sections[s][r].provinceName.value_or(QString()) != name)
                    continue;
                const TableViewIndexPath path{s + 1, r};
                p->locationTableView()->scrollToRow(path);
                settle();
                TableViewCell *cell = p->locationTableView()->cellForRow(path);
                ASSERT_NE(cell, nullptr) << name.toStdString();
                tap(cell);
                return;
            }
        }
        FAIL() << "no row for " << name.toStdString();
    }

    bool scoreEntryClosed() const
    {
        if (modal)
            return window->presentedViewControllers().isEmpty();
        return nav->topViewController() != input.data();
    }

    std::function<void(FakeLocationProvider *)> scriptLocation;
    QPointer<FakeLocationProvider> location;
    std::unique_ptr<AppWindow> window;
    QPointer<NavigationController> nav;
    QPointer<NavigationController> modal;
    QPointer<InputViewController> input;
};
