#include "ViewPlace.h"

#include "AppWindow.h"
#include "ViewController.h"

#include <QVariant>
#include <QWidget>

namespace ViewPlace {

namespace {
constexpr const char *kChildHostProperty = "brightpathChildViewHost";
}

void setChildHost(ViewController *container, QWidget *host)
{
    if (!container || !host)
        return;
    container->setProperty(kChildHostProperty, QVariant::fromValue(static_cast<QObject *>(host)));
    QObject::connect(host, &QObject::destroyed, container, [container, host] {
        if (container->property(kChildHostProperty).value<QObject *>() == host)
            container->setProperty(kChildHostProperty, QVariant());
    });
}

QWidget *hostFor(const ViewController *controller)
{
    if (!controller)
        return nullptr;
    if (ViewController *parent = controller->parentViewController())
        return qobject_cast<QWidget *>(parent->property(kChildHostProperty).value<QObject *>());
    // The root and the presented screens are held by the window itself and shown in its content area.
    if (auto *window = qobject_cast<AppWindow *>(controller->parent()))
        return window->contentArea();
    return nullptr;
}

QSize initialSize(const ViewController *controller)
{
    if (ViewController *parent = controller ? controller->parentViewController() : nullptr) {
        if (auto *host = qobject_cast<QWidget *>(parent->property(kChildHostProperty).value<QObject *>()))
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

} // namespace ViewPlace
