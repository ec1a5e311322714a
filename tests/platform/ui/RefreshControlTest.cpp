#include "ui/RefreshControl.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list twice as tall as its view, with a footer that counts its loads.
class FooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list = std::make_unique<QScrollArea>();
        list->resize(200, 300);
        auto *content = new QLabel(QStringLiteral("rows"));
        content->setFixedSize(180, 900);
        list->setWidget(content);
        list->show();
        footer = new RefreshControl(RefreshControl::Kind::Footer, list.get(), [this] { ++loads; });
        QApplication::processEvents();
    }
    void toEnd() { list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum()); }
    void wheel(int dy)
    {
        const QPointF at(100, 150);
        QWheelEvent event(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
    }

    std::unique_ptr<QScrollArea> list;
    RefreshControl *footer = nullptr;
    int loads = 0;
};

} // namespace

TEST_F(FooterTest, ByDefaultReachingTheEndLoads)
{
    toEnd();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isRefreshing());
}

TEST_F(FooterTest, OnReleaseOnlyAPullPastTheEndLoads)
{
    footer->setLoadsOnRelease(true);
    toEnd();
    EXPECT_EQ(loads, 0) << "reaching the end alone does not load";
    wheel(-120);
    EXPECT_EQ(loads, 0) << "a short pull is not yet let go past the end";
    wheel(-120);
    EXPECT_EQ(loads, 1);
    footer->endRefreshing();

    // Pulling up before the end, or down at the top, loads nothing.
    list->verticalScrollBar()->setValue(0);
    wheel(240);
    footer->setFooterHidden(true);
    toEnd();
    wheel(-480);
    EXPECT_EQ(loads, 1) << "a hidden footer never loads";
}
