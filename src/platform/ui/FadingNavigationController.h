#pragma once

#include "NavigationController.h"

// States of the fading navigation controller's bar for one screen.
enum class NavigationBarVisibility {
    System = 1,       // the ordinary bar above the content
    CustomHidden = 2, // the content runs under a bar whose background is clear
    CustomShown = 3,  // the content runs under the bar, which shows its background (can fade)
};

// A screen answers this to choose its bar state; a screen that does not is given CustomShown.
class FadingNavigationControllerDelegate
{
public:
    virtual ~FadingNavigationControllerDelegate() = default;
    virtual NavigationBarVisibility preferredNavigationBarVisibility() const = 0;
};

// A navigation controller whose bar follows each top screen's state, and whose background can be
// faded while a custom-bar screen scrolls.
class FadingNavigationController : public NavigationController
{
    Q_OBJECT

public:
    explicit FadingNavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);

    NavigationBarVisibility barState() const;
    // The state a screen asks for (CustomShown when it does not answer).
    static NavigationBarVisibility visibilityFor(const ViewController *controller);

    // For custom-bar screens: 0 clear to 1 opaque; ignored in the System state.
    void setNavigationBarBackgroundAlpha(qreal alpha);

    // Reads the top screen's state again and gives it to the bar; animated, a custom bar's background
    // fades in or out over a screen transition's length.
    void setNeedsNavigationBarUpdate(bool animated);

protected:
    void topViewControllerChanged(ViewController *top) override;
    void navigationBarLoaded(NavigationBar *bar) override;

private:
    void applyState(bool animated = false);
    NavigationBarVisibility m_state = NavigationBarVisibility::System;
};
