// A label that keeps its lines draws every pixel a QLabel of the same text, font, colour, size and
// alignment draws, wrapped or not, and lays its text out only once while it is painted again.
#include "View/KeptLinesLabel.h"
#include "View/TextLines.h"

#include "ui/Fonts.h"
#include "ui/PlainLabel.h"

#include <QImage>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The image has twice the label's width and height in pixels with a device pixel ratio of 2, so a
// label of 150 by 40 points paints into 300 by 80 pixels. A new QImage holds undefined bytes, so
// the white fill is what makes two renderings comparable.
QImage drawn(QWidget *label)
{
    QImage image(label->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    label->render(&image);
    return image;
}

struct Case
{
    std::string what;
    QString text;
    qreal fontSize;
    QSize size;
    Qt::Alignment alignment;
    bool wraps;
};

// Both labels go through this one function, so that they differ in class alone and a differing
// pixel can only come from how each draws.
void setUp(QLabel *label, const Case &c)
{
    label->setFont(Fonts::systemFont(c.fontSize));
    PlainLabel::setColor(label, QColor(158, 158, 174));
    label->setAlignment(c.alignment);
    label->setWordWrap(c.wraps);
    label->resize(c.size);
}

} // namespace

TEST(KeptLinesLabelTest, DrawsWhatAQLabelDrawsAndLaysItsTextOutOnce)
{
    const QString hint = QStringLiteral("请输入高考总分（含加分），用于分析录取机会");
    const std::vector<Case> cases{
        {"a wrapping label on one line", hint, 12, QSize(320, 17), Qt::AlignLeft | Qt::AlignVCenter, true},
        {"wrapped onto two lines", hint, 12, QSize(150, 40), Qt::AlignLeft | Qt::AlignVCenter, true},
        {"wrapped and centred, taller than its lines", hint, 15, QSize(160, 90), Qt::AlignCenter, true},
        {"one line, not wrapping, cut at its edge", hint, 15, QSize(120, 30), Qt::AlignLeft | Qt::AlignVCenter, false},
        {"right-aligned at the top", QStringLiteral("北京"), 18, QSize(100, 40), Qt::AlignRight | Qt::AlignTop, false},
        {"an expanded tab", QStringLiteral("省份\t北京"), 15, QSize(190, 30), Qt::AlignLeft | Qt::AlignVCenter, false},
        {"a mnemonic, left to the label", QStringLiteral("保存&退出"), 15, QSize(190, 30), Qt::AlignLeft | Qt::AlignVCenter, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KeptLinesLabel kept(c.text);
        QLabel plain;
        // Set before the text, because QLabel would otherwise guess from the text itself whether
        // it is rich text.
        plain.setTextFormat(Qt::PlainText);
        plain.setText(c.text);
        setUp(&kept, c);
        setUp(&plain, c);
        const QImage want = drawn(&plain);
        EXPECT_EQ(drawn(&kept), want);
        // The counter belongs to the class and not to one label, so it is read after the kept
        // label's paints and only its change counts. The plain label is not painted in between.
        const quint64 laid = TextLines::layoutsMade();
        EXPECT_EQ(drawn(&kept), want) << "drawn again";
        EXPECT_EQ(TextLines::layoutsMade(), laid) << "drawn again from the kept lines";
    }
}
