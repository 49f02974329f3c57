#include "shell/Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kodra {

QPixmap pagePicture() {
    QPixmap pixmap(72, 57);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A film frame, tilted a little, in deep blue.
    QLinearGradient body(0, 0, 0, 57);
    body.setColorAt(0, QColor(0x2f, 0x5d, 0xa8));
    body.setColorAt(1, QColor(0x12, 0x2b, 0x5c));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(6, 6, 48, 44), 6, 6);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRectF(10 + i * 9, 9, 5, 4));
        p.drawRect(QRectF(10 + i * 9, 43, 5, 4));
    }
    // The picture area with a "K".
    p.setBrush(QColor(0xe8, 0xf0, 0xff));
    p.drawRect(QRectF(10, 16, 40, 24));
    QPen k(QColor(0x12, 0x2b, 0x5c), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(k);
    p.drawLine(QPointF(22, 20), QPointF(22, 36));
    p.drawLine(QPointF(34, 20), QPointF(23, 28));
    p.drawLine(QPointF(25, 27), QPointF(35, 36));
    // An orange arrow leaving the frame: a stream taken out.
    QPainterPath arrow;
    arrow.moveTo(50, 24);
    arrow.lineTo(60, 24);
    arrow.lineTo(60, 18);
    arrow.lineTo(70, 28.5);
    arrow.lineTo(60, 39);
    arrow.lineTo(60, 33);
    arrow.lineTo(50, 33);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x8a, 0x3b, 0x00), 1));
    p.setBrush(QColor(0xf5, 0x8a, 0x1f));
    p.drawPath(arrow);
    return pixmap;
}

}  // namespace kodra
