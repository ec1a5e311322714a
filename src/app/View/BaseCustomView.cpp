/*
 * Ties notification observers to the view: observe registers them under the view's own pointer,
 * and removal and destruction both drop whatever is registered under it, so no handler is called
 * for a view that is gone.
 */
#include "BaseCustomView.h"

#include "services/AnalyticsRecorder.h"

BaseCustomView::BaseCustomView(QWidget *parent)
    : QWidget(parent)
{
}

BaseCustomView::BaseCustomView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
}

BaseCustomView::~BaseCustomView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void BaseCustomView::removeFromSuperview()
{
    hide();
    setParent(nullptr);
    NotificationCenter::defaultCenter().removeObserver(this);
}

void BaseCustomView::addAnalyticsEvent(const QString &eventId)
{
    AnalyticsRecorder::shared().event(eventId);
}

void BaseCustomView::observe(const QString &name, NotificationCenter::Handler handler)
{
    NotificationCenter::defaultCenter().addObserver(this, name, std::move(handler));
}
