#include "graphs/ui/definition_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace umbrix {

namespace {

constexpr QRgb kYellow = 0xFFFFFF00;

void Begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
}

// A point at `length` from `from` in the direction `degrees` measured from straight up,
// clockwise on the screen.
QPointF Toward(QPointF from, double degrees, double length) {
    const double a = qDegreesToRadians(degrees);
    return from + QPointF(length * std::sin(a), -length * std::cos(a));
}

// Short strokes on one side of the plane's edge a-b: the back of the plane.
void Hatch(QPainter& p, QPointF a, QPointF b, double sideDegrees) {
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
        const QPointF on = a + (b - a) * (double(i) / n);
        p.drawLine(on, Toward(on, sideDegrees, 6));
    }
}

// An arc of radius r around c from direction a1 to a2 (degrees from straight up, clockwise).
void Angle(QPainter& p, QPointF c, double r, double a1, double a2) {
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt counts from three o'clock, anticlockwise, in sixteenths of a degree.
    p.drawArc(box, qRound((90 - a1) * 16), qRound((a1 - a2) * 16));
}

void DrawSection(QPainter& p, QPointF c, double r) {
    const double i = 50;  // the inclination shown
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawText(QPointF(c.x() - r + 2, c.y() - 3), QStringLiteral("horizon"));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(c, Toward(c, 0, r));
    p.setPen(QPen(Qt::black, 1));
    // The plane is square to the gnomon and hatched on its back.
    const QPointF a = Toward(c, i - 90, r * 0.8), b = Toward(c, i + 90, r * 0.8);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(a, b);
    p.drawLine(c, Toward(c, i, r * 0.55));
    p.setPen(QPen(Qt::black, 1));
    Hatch(p, a, b, i + 180);
    Angle(p, c, 22, 0, i);
    p.drawText(Toward(c, i / 2, 28) + QPointF(-2, 4), QStringLiteral("i"));
    p.drawText(Toward(c, i, r * 0.55) + QPointF(3, 0), QStringLiteral("gnomon"));
    p.drawText(b + QPointF(-84, 6), QStringLiteral("dial's plane"));
}

void DrawFromAbove(QPainter& p, QPointF c, double r) {
    const double d = 35;  // the declination shown, from south toward west
    p.drawEllipse(c, r, r);
    p.drawText(QRectF(c.x() - 30, c.y() - r + 2, 60, 12), Qt::AlignCenter, QStringLiteral("north"));
    p.drawText(QRectF(c.x() - 30, c.y() + r - 14, 60, 12), Qt::AlignCenter, QStringLiteral("south"));
    p.drawText(QRectF(c.x() + r - 32, c.y() - 6, 30, 12), Qt::AlignRight, QStringLiteral("east"));
    p.drawText(QRectF(c.x() - r + 2, c.y() - 6, 30, 12), Qt::AlignLeft, QStringLiteral("west"));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(c, Toward(c, 180, r - 16));
    p.setPen(QPen(Qt::black, 2));
    // Seen from above, south at the bottom: turning from south toward west is clockwise.
    const double gnomon = 180 + d;
    const QPointF a = Toward(c, gnomon - 90, r * 0.6), b = Toward(c, gnomon + 90, r * 0.6);
    p.drawLine(a, b);
    p.drawLine(c, Toward(c, gnomon, r * 0.5));
    p.setPen(QPen(Qt::black, 1));
    Hatch(p, a, b, d);
    Angle(p, c, 24, 180, gnomon);
    p.drawText(Toward(c, 180 + d / 2, 31) + QPointF(-3, 4), QStringLiteral("d"));
}

}  // namespace

QImage StyleTrianglePicture() {
    QImage img(197, 142, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    Begin(p);
    const QPointF foot(150, 112), tip(150, 28), meet(36, 112);
    QPainterPath triangle;
    triangle.addPolygon(QPolygonF({foot, tip, meet, foot}));
    p.fillPath(triangle, QColor::fromRgb(kYellow));
    p.drawPath(triangle);
    p.drawText(QPointF(155, 74), QStringLiteral("gnomon"));
    p.drawText(QPointF(72, 62), QStringLiteral("style"));
    p.drawText(QPointF(72, 126), QStringLiteral("substyle"));
    p.drawText(QPointF(153, 126), QStringLiteral("1"));
    p.drawText(QPointF(24, 126), QStringLiteral("2"));
    // The style height: the angle at 2 between the substyle and the style.
    const double style = qRadiansToDegrees(std::atan2(tip.x() - meet.x(), meet.y() - tip.y()));
    Angle(p, meet, 30, style, 90);
    p.drawText(Toward(meet, (style + 90) / 2, 38) + QPointF(-3, 4), QStringLiteral("3"));
    return img;
}

QImage PlaneOrientationPicture() {
    QImage img(201, 284, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    Begin(p);
    DrawSection(p, QPointF(100, 72), 66);
    DrawFromAbove(p, QPointF(100, 212), 66);
    return img;
}

}  // namespace umbrix
