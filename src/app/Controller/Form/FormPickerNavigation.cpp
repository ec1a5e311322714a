/*
 * Pushes a picker on its opener's stack and, for a second-level picker, pops back to the screen
 * beneath both pickers.
 */
#include "FormPickerNavigation.h"

#include "ui/NavigationController.h"

bool FormPickerNavigation::popPastOpener(ViewController *picker)
{
    NavigationController *nav = picker ? picker->navigationController() : nullptr;
    if (!nav)
        return false;
    const QList<ViewController *> stack = nav->viewControllers();
    if (stack.size() < 3) {
        nav->popViewController(true);
        return false;
    }
    // With a stack of form, first picker, second picker the size is 3, so index 0, the form, is
    // the target.
    nav->popToViewController(stack.at(stack.size() - 3), true);
    return true;
}

void FormPickerNavigation::push(ViewController *opener, ViewController *picker)
{
    if (picker && opener->navigationController())
        opener->navigationController()->pushViewController(picker, true);
}
