#include "ui/RefreshControl.h"

#include "foundation/Strings.h"

#include <QAccessible>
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

// A header shows while it refreshes: across the top of the list, its words centred in their grey
// (the list's own text colour is never taken), and hides again when the refresh ends.
TEST(RefreshHeader, ShowsItsGreyWordsWhileRefreshing)
{
    QScrollArea list;
    list.resize(200, 300);
    auto *content = new QLabel(QStringLiteral("rows"));
    content->setFixedSize(180, 900);
    list.setWidget(content);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    list.setPalette(palette);
    list.show();
    int refreshes = 0;
    auto *header = new RefreshControl(RefreshControl::Kind::Header, &list, [&] { ++refreshes; });
    QApplication::processEvents();
    EXPECT_FALSE(header->isVisible());

    ASSERT_TRUE(header->beginRefreshing());
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->geometry(), QRect(list.viewport()->geometry().topLeft(), QSize(list.viewport()->width(), 30)));
    QImage drawn(header->size() * 2, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(2);
    drawn.fill(Qt::white);
    header->render(&drawn);
    int darkest = 255;
    int left = drawn.width();
    int right = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const int grey = qGray(drawn.pixel(x, y));
            darkest = qMin(darkest, grey);
            if (grey < 220) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    ASSERT_GE(right, left) << "the words are drawn";
    // Nothing darker than the grey of the words: never the list's black.
    EXPECT_GE(darkest, qGray(QColor(158, 158, 174).rgb()) - 2);
    const qreal ratio = drawn.devicePixelRatio();
    EXPECT_NEAR((left + right) / 2.0 / ratio, header->width() / 2.0, 2) << "centred";

    header->endRefreshing();
    EXPECT_FALSE(header->isVisible());
}

// The words are painted, not a label's: a screen reader still meets them as the control's one text,
// across the whole control, and hears them change with the state (idle, then loading while it
// refreshes, then idle again), for a header as for a footer.
TEST(RefreshWords, AreTheControlsOneTextForScreenReaders)
{
    const QString idle = Strings::localized(QStringLiteral("refresh_footer_idle"));
    const QString loading = Strings::localized(QStringLiteral("refresh_header_loading"));
    ASSERT_NE(idle, loading);
    for (const RefreshControl::Kind kind : {RefreshControl::Kind::Header, RefreshControl::Kind::Footer}) {
        SCOPED_TRACE(kind == RefreshControl::Kind::Header ? "header" : "footer");
        QScrollArea list;
        list.resize(200, 300);
        auto *content = new QLabel(QStringLiteral("rows"));
        content->setFixedSize(180, 900);
        list.setWidget(content);
        list.show();
        auto *control = new RefreshControl(kind, &list, [] {});
        QApplication::processEvents();
        EXPECT_TRUE(control->findChildren<QWidget *>().isEmpty()) << "no widget for the words";

        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->childCount(), 1);
        const auto words = [&] { return view->child(0); };
        EXPECT_EQ(words()->role(), QAccessible::StaticText);
        EXPECT_EQ(words()->text(QAccessible::Name), idle);

        ASSERT_TRUE(control->beginRefreshing());
        ASSERT_TRUE(control->isVisible());
        EXPECT_EQ(words()->text(QAccessible::Name), loading);
        EXPECT_EQ(words()->rect(), QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
        control->endRefreshing();
        EXPECT_EQ(words()->text(QAccessible::Name), idle);
    }
}
