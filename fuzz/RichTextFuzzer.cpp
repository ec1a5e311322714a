// The markup of rich-text labels (font, colour, style, links, line breaks, entities): any text, laid out
// at a phone's width once read.
#include "ui/RichTextLabel.h"

#include <QApplication>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzzer";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    const QString markup = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const AttributedString parsed = RichTextLabel::parse(markup, QFont(), Qt::black);
    (void)parsed.sizeForWidth(375);
    (void)RichTextLabel::parse(RichTextLabel::escape(markup), QFont(), Qt::black);
    return 0;
}
