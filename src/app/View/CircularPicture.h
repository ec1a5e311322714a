#pragma once

#include <QPixmap>

// The largest centred circle of a picture, transparent around it: the round school logos and avatars.
namespace CircularPicture {

// How many circles are kept for pictures shown again (a list's logos and a little more).
constexpr int kKept = 64;

// The same picture gives back the circle it gave before while that is among the last kKept made.
QPixmap of(const QPixmap &source);
// How many circles are kept now.
int keptCount();

} // namespace CircularPicture
