/*
 * Starts an app delegate for a test and afterwards puts back the process-wide state that tests
 * share, such as the SDK objects, the endpoints and the animation switch. TearDown destroys the
 * delegate and its pending deletions before it resets that state.
 */
#pragma once

#include "TempHome.h"

#include "AppDelegate.h"
#include "FakeQQSDK.h"
#include "FakeWeChatSDK.h"
#include "FakeWeiboSDK.h"
#include "Network/ServerUtil.h"
#include "foundation/BundleInfo.h"
#include "ui/Animations.h"
#include "ui/ProgressHUD.h"

#include <QCoreApplication>
#include <QEvent>

// A launch of the app in a fresh home, with animations off and no launch pause.
class ShellTest : public AppHomeTest
{
protected:
    void SetUp() override
    {
        Animations::setEnabled(false);
        ProgressHUD::setDurationScaleForTesting(1.0);
    }
    void TearDown() override
    {
        delegate.reset();
        flushDeletes();
        ProgressHUD::dismiss();
        WeiboSDK::setShared(nullptr);
        QQSDK::setShared(nullptr);
        WeChatSDK::setShared(nullptr);
        BundleInfo::resetForTesting();
        ServerUtil::resetEndpoints();
        Animations::setEnabled(true);
    }

    AppDelegate *launch()
    {
        // A second call is a relaunch: the old delegate and its deferred deletions are gone before
        // the new one is built.
        delegate.reset();
        flushDeletes();
        delegate = std::make_unique<AppDelegate>();
        delegate->setLaunchPauseMsForTesting(0);
        delegate->didFinishLaunching();
        return delegate.get();
    }

    // A null receiver covers every object of the current thread that deleteLater() has marked.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<AppDelegate> delegate;
};
