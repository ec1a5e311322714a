#pragma once

#include <QAbstractButton>

class QLabel;

// A carousel page or ranking picture that can be pressed: the picture from its address fills the
// button, which lightens while pressed. Its accessible name says what it opens.
class BannerPageButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BannerPageButton(QWidget *parent = nullptr);

    // Loads the picture from the address (only http and https are fetched).
    void setPictureURL(const QString &address);
    QLabel *imageView() const { return m_imageView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void restyle();

    QLabel *m_imageView = nullptr;
};
