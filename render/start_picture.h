#pragma once
#include <QImage>

namespace umbrix {

// The picture the drawing window shows before the first file is loaded: an old stone wall dial
// with a pole style, Roman hours and the year 1463, painted rather than photographed.
QImage PaintStartPicture(int width, int height);

}  // namespace umbrix
