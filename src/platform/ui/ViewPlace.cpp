#include "ViewPlace.h"

#include "AppWindow.h"
#include "ViewController.h"

#include <QWidget>

namespace ViewPlace {

// The host is kept on the container itself: asked for at every view made, a lookup by property name
// would go through every property of the class first.
void setChildHost(ViewController *container, QWidget *host)
{
    if (!container || !host)
        return;
    container->m_childHost = host;
}

QWidget *hostFor(const ViewController *controller)
{
    if (!controller)
        return nullptr;
    if (ViewController *parent = controller->parentViewController())
        return parent->m_childHost.data();
    // The root and the presented screens are held by the window itself and shown in its content area.
    if (auto *window = qobject_cast<AppWindow *>(controller->parent()))
        return window->contentArea();
    return nullptr;
}

QSize initialSize(const ViewController *controller)
{
    if (ViewController *parent = controller ? controller->parentViewController() : nullptr) {
        if (QWidget *host = parent->m_childHost.data())
            if (!host->size().isEmpty())
                return host->size();
        if (parent->isViewLoaded() && !parent->view()->size().isEmpty())
            return parent->view()->size();
    }
    if (AppWindow *window = AppWindow::keyWindow())
        if (QWidget *content = window->contentArea(); content && !content->size().isEmpty())
            return content->size();
    return QSize(AppWindow::kPhoneWidth, AppWindow::kPhoneHeight);
}

QWidget *newViewInPlace(const ViewController *controller)
{
    QWidget *host = hostFor(controller);
    auto *view = new QWidget(host);
    // Hidden until the container puts it in front, as a view moved into its host is.
    if (host)
        view->hide();
    return view;
}

} // namespace ViewPlace
