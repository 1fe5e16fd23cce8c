#include "ui/builtin_pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>
#include <mutex>

// The pictures are compiled into this static library. Nothing refers to the resource
// compiler's registration code by name, so the linker would drop it; registering here, on
// first use, keeps them in every program that links the library. It must be called from the
// global namespace.
static void RegisterPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace tavrosine {
namespace {

// The side of the grid every command icon is drawn on, and so its natural size.
constexpr int kIconGrid = 16;
constexpr QSize kBannerSize(360, 40);

void EnsureResources() {
  static std::once_flag once;
  std::call_once(once, RegisterPictureResources);
}

QString IconPath(const QString& name) {
  return QStringLiteral(":/pictures/icons/") + name + QStringLiteral(".svg");
}

QString ButtonPath(const QString& name) {
  return QStringLiteral(":/pictures/buttons/") + name + QStringLiteral(".svg");
}

// Physical pixels for a logical length at a display scale. Rounded, not truncated, so that
// 125 % of 16 gives 20 and not 19.
int DevicePixels(int logical, qreal device_pixel_ratio) {
  return static_cast<int>(std::lround(logical * device_pixel_ratio));
}

// Draws the vector picture at exactly `physical` pixels, centred and with its aspect ratio
// kept. Null when the picture cannot be read or the size is empty.
QImage RenderVector(const QString& path, QSize physical) {
  if (physical.isEmpty()) return {};
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QImage image(physical, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  const QSizeF fitted =
      QSizeF(renderer.defaultSize()).scaled(QSizeF(physical), Qt::KeepAspectRatio);
  const QRectF target(
      QPointF((physical.width() - fitted.width()) / 2, (physical.height() - fitted.height()) / 2),
      fitted);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  renderer.render(&painter, target);
  return image;
}

// A disabled command reads as unavailable in any theme: grey, and faded into the background.
void MakeDisabled(QImage& image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(row[x]);
      row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) * 2 / 5);
    }
  }
}

QPixmap RenderPixmap(const QString& path, QSize physical, QIcon::Mode mode) {
  const bool disabled = mode == QIcon::Disabled;
  const QString key = QStringLiteral("tavrosine-picture:%1:%2x%3:%4")
                          .arg(path)
                          .arg(physical.width())
                          .arg(physical.height())
                          .arg(disabled ? 1 : 0);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  QImage image = RenderVector(path, physical);
  if (image.isNull()) return {};
  if (disabled) MakeDisabled(image);
  pixmap = QPixmap::fromImage(std::move(image));
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

// Renders the icon's vector picture for every request instead of scaling one bitmap, so a
// toolbar at 24 px or a display at 150 % gets edges drawn for its own pixel grid.
class VectorIconEngine final : public QIconEngine {
 public:
  explicit VectorIconEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    const QSize logical = actualSize(rect.size(), mode, state);
    QPixmap pixmap = RenderPixmap(path_, logical * ratio, mode);
    if (pixmap.isNull()) return;
    pixmap.setDevicePixelRatio(ratio);
    const QRect target(rect.x() + (rect.width() - logical.width()) / 2,
                       rect.y() + (rect.height() - logical.height()) / 2, logical.width(),
                       logical.height());
    painter->drawPixmap(target, pixmap);
  }

  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    return QSize(kIconGrid, kIconGrid).scaled(size, Qt::KeepAspectRatio);
  }

  // QIcon asks in device pixels here and sets the device pixel ratio on the result itself.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return RenderPixmap(path_, actualSize(size, mode, state), mode);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal /*scale*/) override {
    return pixmap(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    // Any size renders well; these are the ones the pictures were checked at.
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
  }

  QIconEngine* clone() const override { return new VectorIconEngine(path_); }
  QString key() const override { return QStringLiteral("tavrosine-vector"); }
  QString iconName() override { return path_; }
  bool isNull() override { return false; }

 private:
  QString path_;
};

}  // namespace

// clang-format off
const QStringList& BuiltInIconNames() {
  static const QStringList names = {
      QStringLiteral("New"),         QStringLiteral("Add"),
      QStringLiteral("InFiles"),     QStringLiteral("InFolder"),
      QStringLiteral("OutFolder"),   QStringLiteral("OutFormat"),
      QStringLiteral("FavFolder"),   QStringLiteral("ImportFiles"),
      QStringLiteral("ExportFiles"), QStringLiteral("Exit"),
      QStringLiteral("Copy"),        QStringLiteral("Delete"),
      QStringLiteral("SelectAll"),   QStringLiteral("Convert"),
      QStringLiteral("Error"),       QStringLiteral("Preferences"),
      QStringLiteral("CustomConverter"), QStringLiteral("Help"),
      QStringLiteral("Email"),       QStringLiteral("Web"),
      QStringLiteral("Updates"),     QStringLiteral("About"),
  };
  return names;
}
// clang-format on

const QStringList& BuiltInButtonNames() {
  static const QStringList names = {QStringLiteral("Convert"), QStringLiteral("InFiles"),
                                    QStringLiteral("InFolder")};
  return names;
}

QIcon BuiltInIcon(const QString& name) {
  // Only listed names reach the resource system, so a typo cannot pick up some other file.
  if (!BuiltInIconNames().contains(name)) return {};
  EnsureResources();
  return QIcon(new VectorIconEngine(IconPath(name)));
}

QIcon BuiltInButtonIcon(const QString& name) {
  if (!BuiltInButtonNames().contains(name)) return {};
  EnsureResources();
  return QIcon(new VectorIconEngine(ButtonPath(name)));
}

QIcon BuiltInApplicationIcon() {
  EnsureResources();
  return QIcon(new VectorIconEngine(QStringLiteral(":/pictures/application.svg")));
}

QPixmap BuiltInButton(const QString& name, int logical_size, qreal device_pixel_ratio) {
  if (!BuiltInButtonNames().contains(name) || logical_size <= 0 || !(device_pixel_ratio > 0)) {
    return {};
  }
  EnsureResources();
  const int side = DevicePixels(logical_size, device_pixel_ratio);
  QPixmap pixmap = RenderPixmap(ButtonPath(name), QSize(side, side), QIcon::Normal);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

QPixmap Banner(qreal device_pixel_ratio) {
  if (!(device_pixel_ratio > 0)) return {};
  EnsureResources();
  const QSize physical(DevicePixels(kBannerSize.width(), device_pixel_ratio),
                       DevicePixels(kBannerSize.height(), device_pixel_ratio));
  QPixmap pixmap = RenderPixmap(QStringLiteral(":/pictures/banner.svg"), physical, QIcon::Normal);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

QSize BannerSize() { return kBannerSize; }

}  // namespace tavrosine
