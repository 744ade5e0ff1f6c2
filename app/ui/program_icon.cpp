/*
 * Renders one compiled-in SVG at eight pixel sizes into a single QIcon; a picture that fails to
 * load gives an empty icon.
 */
#include "app/ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace umbrix {

QIcon ProgramIcon() {
    QIcon icon;
    QSvgRenderer picture(QStringLiteral(":/icons/umbrix.svg"));
    if (!picture.isValid()) return icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter);
        // Painting is finished before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace umbrix
