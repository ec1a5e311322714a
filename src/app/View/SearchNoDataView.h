#pragma once

#include <QWidget>

// The empty result of a search: the image "icon_search_empty" and the text "search_alert_no_result"
// placed by the screen's size (not the view's), on white.
class SearchNoDataView : public QWidget
{
    Q_OBJECT

public:
    explicit SearchNoDataView(QWidget *parent = nullptr);

    // Where the image and the text go, in the view's coordinates.
    static QRectF imageRect();
    static QRectF textRect();

protected:
    void paintEvent(QPaintEvent *event) override;
};
