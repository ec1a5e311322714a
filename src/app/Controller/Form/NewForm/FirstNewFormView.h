#pragma once

#include "Util/WeakDelegate.h"
#include "View/BaseCustomView.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QPixmap>
#include <QRectF>

class QPushButton;
class FirstNewFormViewDelegate;

// The smart form wizard's intro panel: a picture, a title, two lines of explanation with a highlighted
// data figure, the three step names under a step picture and one start button, which tells the
// delegate and does nothing else. Only the button is pressed, so the panel paints the rest itself
// rather than holding a widget for each; screen readers read each text at the place it is drawn and
// pass the pictures by, as they did the labels and the decorative pictures.
class FirstNewFormView : public BaseCustomView, public PaintedItemSource
{
    Q_OBJECT

public:
    enum Text { Title, FirstLine, SecondLine, FirstStepName, SecondStepName, ThirdStepName, TextCount };

    explicit FirstNewFormView(const QRect &frame, QWidget *parent = nullptr);

    FirstNewFormViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FirstNewFormViewDelegate *delegate);

    void loadSubviews() override;
    QPushButton *startButton() const;

    // Frames in the panel's points, which may fall between pixels. The picture is smoothed into its
    // frame; the step picture lies at its own size.
    QRectF pictureFrame() const { return m_pictureFrame; }
    QRectF stepPictureFrame() const { return m_stepFrame; }
    QRectF textFrame(Text which) const { return m_texts[which].frame; }
    const AttributedString &textRuns(Text which) const { return m_texts[which].runs; }
    // Drawn with the texts' own shapes smoothed too (the title, the first line, the step names), or
    // with smoothed text only (the highlighted second line).
    bool textAntialiased(Text which) const { return m_texts[which].antialiased; }
    // The texts alone on white, to read where they are inked.
    void setPicturesShownForTesting(bool shown);

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placed
    {
        AttributedString runs;
        QRectF frame;
        bool antialiased = true;
    };

    void layoutSubviews();

    WeakDelegate<FirstNewFormViewDelegate> m_delegate;
    QPixmap m_picture;
    QRectF m_pictureFrame;
    QPixmap m_stepPicture;
    QRectF m_stepFrame;
    Placed m_texts[TextCount];
    bool m_picturesShown = true;
    QPushButton *m_start = nullptr;
};
