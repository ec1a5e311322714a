// A job row's title: measured as a label of its width wraps it, and drawn from the lines measured, so
// the title is shaped once for both (where its ink lies is checked with the wizard's drawing).

#include "Controller/Form/NewForm/TradeRow.h"
#include "View/TextLines.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(TradeRowTest, ATitleMeasuresAsALabelWrapsItAndIsDrawnFromTheLinesMeasured)
{
    const QFont font = Fonts::systemFont(15);
    const struct
    {
        const char *what;
        QString text;
        int width;
    } cases[] = {
        {"one line", QStringLiteral("网络工程师"), 200},
        {"wrapped between words", QStringLiteral("Network operations engineer, second line"), 150},
        {"wrapped between characters", QStringLiteral("高级软件开发工程师与系统架构设计师"), 90},
        {"a tab expanded", QStringLiteral("QA\tengineer"), 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int asLabel = QFontMetrics(font)
                                .boundingRect(0, 0, c.width, 2000, Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap, c.text)
                                .height();
        const int height = TradeRow::wrappedHeight(c.text, font, c.width);
        EXPECT_EQ(height, asLabel);

        TradeRow row(true);
        row.setBand(0, 100);
        row.setTitle(c.text, font, Qt::black, QRectF(35, 2, c.width, height));
        QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const quint64 before = TextLines::layoutsMade();
        row.paint(painter, image.width(), false);
        EXPECT_EQ(TextLines::layoutsMade(), before) << "the title was laid out again to be drawn";
    }
}

} // namespace
