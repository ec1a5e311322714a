/*
 * Builds the bar item and the scroll page for a screen that is edited in place. addEditItem
 * returns the item it hangs in the bar so that the caller can pass it to showEditing each time its
 * own editing flag flips.
 */
#include "FormEditPage.h"

#include "foundation/Strings.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"
#include "ui/ScrollView.h"
#include "ui/ViewBackground.h"
#include "ui/ViewController.h"

#include <QScrollArea>

namespace FormEditPage {

QPushButton *addEditItem(ViewController *screen, std::function<void()> toggled)
{
    auto *item = new BarButtonItem(Strings::localized(QStringLiteral("action_modify")));
    // The screen is the connection's context, so toggled is no longer called once the screen is
    // destroyed.
    QObject::connect(item, &QPushButton::clicked, screen, std::move(toggled));
    screen->navigationItem()->setRightBarButtonItem(item);
    return item;
}

void showEditing(QPushButton *editItem, bool editing)
{
    if (editItem)
        editItem->setText(
            Strings::localized(editing ? QStringLiteral("action_done") : QStringLiteral("action_modify")));
}

QScrollArea *addGreyScrollPage(QWidget *view)
{
    ViewBackground::fill(view, QColor(246, 246, 246));
    auto *scroll = new ScrollView(view);
    scroll->setWidgetResizable(false);
    scroll->setGeometry(view->rect());
    // The viewport is left unfilled so the view's grey shows through.
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace FormEditPage
