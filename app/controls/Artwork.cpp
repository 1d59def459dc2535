#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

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
    QIcon icon;
    for (const int size : {48, 32, 16}) icon.addPixmap(PanelIconImage(size));
    return icon;
}

QPixmap RdsLogo() {
    QPixmap logo(96, 24);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRoundedRect(QRectF(1, 1, 94, 22), 5, 5);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(17);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 96, 24), Qt::AlignCenter, QStringLiteral("RDS"));
    return logo;
}

}  // namespace tarvix
