#pragma once

#include <QPixmap>

// The largest centred circle of a picture, transparent around it: the round school logos and avatars.
namespace CircularPicture {

QPixmap of(const QPixmap &source);

} // namespace CircularPicture
