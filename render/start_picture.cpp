/*
 * Paints a sundial on a brick wall into a new image, with nothing but the wanted size as input.
 * The layers go from back to front, so the order of the steps matters: wall, stone slab, hour
 * lines with numerals, year, shadow, pole. The main lengths are fractions of the width and height,
 * while pen widths, the frame inset and the numeral boxes are fixed in pixels.
 */
#include "render/start_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace umbrix {

QImage PaintStartPicture(int width, int height) {
    // A QImage made from a size has undefined pixels, so the wall fill must cover all of it before
    // anything else is drawn.
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = width, h = height;

    // Brick wall of the church tower.
    p.fillRect(img.rect(), QColor(150, 74, 52));
    p.setPen(QPen(QColor(196, 170, 140), 1.5));
    const double brickH = h / 18;
    for (int row = 0; row * brickH < h; ++row) {
        const double y = row * brickH;
        p.drawLine(QPointF(0, y), QPointF(w, y));
        // Odd rows shift by half a brick: w / 24 against a brick width of w / 12.
        const double shift = (row % 2) ? w / 24 : 0;
        for (double x = shift; x < w; x += w / 12) p.drawLine(QPointF(x, y), QPointF(x, y + brickH));
    }

    // The weathered stone slab of the dial.
    const QRectF slab(w * 0.12, h * 0.08, w * 0.76, h * 0.84);
    QLinearGradient stone(slab.topLeft(), slab.bottomRight());
    stone.setColorAt(0, QColor(222, 212, 188));
    stone.setColorAt(0.6, QColor(201, 190, 162));
    stone.setColorAt(1, QColor(170, 160, 134));
    p.setPen(QPen(QColor(90, 80, 62), 3));
    p.setBrush(stone);
    p.drawRect(slab);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 108, 84), 1.5));
    p.drawRect(slab.adjusted(8, 8, -8, -8));

    // Hour lines of a south-facing vertical dial at 52 degrees north, from the style's foot.
    const QPointF foot(slab.center().x(), slab.top() + slab.height() * 0.16);
    // The VI lines run level from the foot, so the width limits them: numerals sit 16 pixels past
    // the line, which leaves their centres at least 18 pixels inside the slab's edge.
    const double radius = std::min(slab.width() * 0.5 - 34, slab.height() * 0.56);
    const double phi = 52.1 * M_PI / 180;
    const char* roman[] = {"VI", "VII", "VIII", "IX", "X", "XI", "XII", "I", "II", "III", "IIII", "V", "VI"};
    QFont font("DejaVu Serif");
    font.setPixelSize(std::max(8, int(h / 22)));
    font.setBold(true);
    p.setFont(font);
    for (int hour = 6; hour <= 18; ++hour) {
        // Example: hour 9 gives t = -45 degrees and a = -31.6 degrees. atan2 also copes with 6 and
        // 18 o'clock, where the tangent has no usable value.
        const double t = (hour - 12) * 15 * M_PI / 180;
        // Vertical dial: tan(angle from the noon line) = cos(phi) * tan(t).
        double a = std::atan2(std::cos(phi) * std::sin(t), std::cos(t));
        // Angles count from straight down, as y grows downward; negative ones put the morning
        // hours on the left.
        const QPointF dir(std::sin(a), std::cos(a));
        const QPointF end = foot + dir * radius;
        p.setPen(QPen(QColor(60, 50, 40), hour == 12 ? 2.5 : 1.6));
        p.drawLine(foot + dir * (radius * 0.22), end);
        p.setPen(QColor(50, 40, 30));
        const QPointF label = foot + dir * (radius + 16);
        p.drawText(QRectF(label.x() - 30, label.y() - 12, 60, 24), Qt::AlignCenter, roman[hour - 6]);
    }
    p.setPen(QPen(QColor(60, 50, 40), 1.5));
    // Qt counts arcs in sixteenths of a degree, counterclockwise from the right, so this is the
    // lower half circle, on which the hour lines begin.
    p.drawArc(QRectF(foot.x() - radius * 0.22, foot.y() - radius * 0.22, radius * 0.44, radius * 0.44),
              180 * 16, 180 * 16);

    // The year carved in the foot of the slab.
    font.setPixelSize(std::max(8, int(h / 16)));
    // The painter keeps its own copy of the font, so the new size must be set again.
    p.setFont(font);
    p.drawText(QRectF(slab.left(), slab.bottom() - h * 0.11, slab.width(), h * 0.09), Qt::AlignCenter,
               "1463");

    // The iron pole style and its shadow towards the afternoon hours.
    const QPointF styleEnd = foot + QPointF(0, radius * 0.55);
    p.setPen(QPen(QColor(30, 30, 30, 90), 4, Qt::SolidLine, Qt::RoundCap));
    // 0.55 radians is about 31.5 degrees, almost on the III line.
    p.drawLine(foot, foot + QPointF(std::sin(0.55), std::cos(0.55)) * radius * 0.9);
    p.setPen(QPen(QColor(40, 36, 34), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, styleEnd);
    p.setBrush(QColor(40, 36, 34));
    p.drawEllipse(foot, 6, 6);
    return img;
}

}  // namespace umbrix
