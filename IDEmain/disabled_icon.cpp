/*
 * Wraps an icon in an engine that makes the disabled picture from the normal one whenever it is
 * asked for. Painting and both pixmap calls end in scaledPixmap, which alone chooses between the
 * wrapped icon's picture and the faded one. The engine caches nothing, so each disabled picture is
 * computed anew.
 */
#include "IDEmain/disabled_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace idemain {
namespace {

// The percentage of its opacity a pixel keeps in the disabled picture.
constexpr int kDisabledOpacity = 40;

QPixmap Faded(const QPixmap& normal)
{
    // This format keeps one QRgb per pixel with the colour not multiplied by alpha, which the cast
    // below relies on and which lets the alpha change without touching the grey.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            // An opaque pixel goes from 255 to 255 * 40 / 100 = 102, a transparent one stays 0.
            // Dividing first would give 0 for every pixel.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * kDisabledOpacity / 100);
        }
    }
    QPixmap faded = QPixmap::fromImage(image);
    // The ratio must match the normal picture's, or the faded one would show at another size on a
    // scaled screen.
    faded.setDevicePixelRatio(normal.devicePixelRatio());
    return faded;
}

// Draws the wrapped icon in every mode but Disabled, which it draws faded.
class DisabledLookEngine : public QIconEngine {
public:
    explicit DisabledLookEngine(QIcon icon) : icon_(std::move(icon)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (mode == QIcon::Disabled)
            return Faded(icon_.pixmap(size, scale, QIcon::Normal, state));
        return icon_.pixmap(size, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The faded picture is made from the normal one, so its size is asked for in that mode.
        return icon_.actualSize(size, mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) override
    {
        return icon_.availableSizes(QIcon::Normal, state);
    }

    QString iconName() override { return icon_.name(); }
    QIconEngine* clone() const override { return new DisabledLookEngine(icon_); }

private:
    QIcon icon_;
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon WithDisabledLook(const QIcon& icon) { return QIcon(new DisabledLookEngine(icon)); }

}  // namespace idemain
