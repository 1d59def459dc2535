#include "app/controls/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/controls/PaintedIcon.h"

namespace tarvix {

QPixmap PanelIconImage(int size) {
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 176, 0));
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);
    painter.setPen(QPen(Qt::black, std::max(1.0, s / 16), Qt::SolidLine, Qt::RoundCap));
    // The mast: a narrow lattice triangle standing on the bottom edge.
    const QPointF top(s * 0.5, s * 0.3);
    painter.drawLine(top, QPointF(s * 0.32, s * 0.92));
    painter.drawLine(top, QPointF(s * 0.68, s * 0.92));
    painter.drawLine(QPointF(s * 0.38, s * 0.72), QPointF(s * 0.62, s * 0.72));
    if (size >= 32) painter.drawLine(QPointF(s * 0.43, s * 0.52), QPointF(s * 0.57, s * 0.52));
    painter.setBrush(Qt::black);
    painter.drawEllipse(top, s / 18, s / 18);
    painter.setBrush(Qt::NoBrush);
    // The waves: arcs on both sides of the mast's tip.
    for (int ring = 1; ring <= (size >= 32 ? 3 : 2); ++ring) {
        const double r = s * 0.11 * ring;
        const QRectF box(top.x() - r, top.y() - r, 2 * r, 2 * r);
        painter.drawArc(box, -40 * 16, 80 * 16);
        painter.drawArc(box, 140 * 16, 80 * 16);
    }
    return image;
}

QIcon PanelIcon() {
    return PaintedIcon(
        [](QSize pixels) { return PanelIconImage(std::min(pixels.width(), pixels.height())); });
}

QPixmap RdsLogo(qreal pixelRatio) {
    QPixmap logo(QSize(96, 24) * pixelRatio);
    logo.setDevicePixelRatio(pixelRatio);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRoundedRect(QRectF(1, 1, 94, 22), 5, 5);
    // The letters as strokes, so that the logo looks the same whatever fonts are installed.
    QPainterPath letters;
    letters.moveTo(0, 14);  // R: stem, bowl, leg
    letters.lineTo(0, 0);
    letters.lineTo(5, 0);
    letters.arcTo(QRectF(1, 0, 8, 7), 90, -180);
    letters.lineTo(0, 7);
    letters.moveTo(4, 7);
    letters.lineTo(9, 14);
    letters.moveTo(14, 0);  // D: stem and belly
    letters.lineTo(14, 14);
    letters.lineTo(18, 14);
    letters.arcTo(QRectF(11, 0, 14, 14), -90, 180);
    letters.closeSubpath();
    letters.arcMoveTo(QRectF(29, 0, 9, 7), 20);  // S: upper and lower curve
    letters.arcTo(QRectF(29, 0, 9, 7), 20, 250);
    letters.arcTo(QRectF(29, 7, 9, 7), 90, -250);
    // Upright letters 38 × 14, set slanted and centred in the frame.
    QTransform place;
    place.translate(48, 12);
    place.shear(-0.25, 0);
    place.scale(1.3, 1.1);
    place.translate(-19, -7);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(place.map(letters));
    return logo;
}

}  // namespace tarvix
