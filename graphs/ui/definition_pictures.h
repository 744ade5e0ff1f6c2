#pragma once
// The two explanatory pictures of the definitions window, drawn by the program. Their words are
// part of the pictures and stay English in every language.
#include <QImage>

namespace umbrix {

// 197 x 142: the right triangle of gnomon, style and substyle, filled yellow, with the marks
// 1 (foot of the gnomon), 2 (where style and substyle meet) and 3 (the style height there).
QImage StyleTrianglePicture();

// 201 x 284: above, a vertical section with the horizon, the gnomon at the inclination i from
// the vertical and the hatched dial's plane square to it; below, the view from above with the
// four directions, the hatched plane and the declination d from south to the gnomon.
QImage PlaneOrientationPicture();

}  // namespace umbrix
