#include "ui/builtin_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <ostream>

// Names in test output as text rather than bytes. Found by argument-dependent lookup, so it
// lives in QString's namespace.
static void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace tavrosine {
namespace {

QImage Straight(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels with any coverage at all.
int CoveredPixels(const QImage& image) {
  int covered = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return covered;
}

// Pixels only partly covered: the soft rim around a shape's outline.
int SoftPixels(const QImage& image) {
  int soft = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      soft += alpha > 0 && alpha < 255 ? 1 : 0;
    }
  }
  return soft;
}

// A picture that really shows something covers a good part of its square, not a few stray
// pixels from a wrong view box or a picture drawn off its canvas.
void ExpectDrawn(const QImage& image, const std::string& what) {
  const int area = image.width() * image.height();
  EXPECT_GE(CoveredPixels(image), area / 8) << what;
}

struct Scale {
  int logical;
  qreal ratio;
};

// 1×, 125 %, 150 % and 2× displays at the sizes menus, toolbars and lists use.
constexpr Scale kIconScales[] = {{16, 1.0}, {32, 1.0},  {48, 1.0}, {16, 2.0},
                                 {32, 2.0}, {16, 1.25}, {24, 1.5}, {64, 1.0}};

class BuiltInIconTest : public ::testing::TestWithParam<QString> {};

TEST_P(BuiltInIconTest, RendersAtEverySizeAndScale) {
  const QIcon icon = BuiltInIcon(GetParam());
  ASSERT_FALSE(icon.isNull());
  for (const Scale scale : kIconScales) {
    const std::string what = GetParam().toStdString() + " at " + std::to_string(scale.logical) +
                             " px × " + std::to_string(scale.ratio);
    const QPixmap pixmap = icon.pixmap(QSize(scale.logical, scale.logical), scale.ratio);
    const int physical = static_cast<int>(std::lround(scale.logical * scale.ratio));
    EXPECT_EQ(pixmap.size(), QSize(physical, physical)) << what;
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale.ratio) << what;
    ExpectDrawn(Straight(pixmap), what);
  }
}

TEST_P(BuiltInIconTest, LargerSizesAreDrawnFromTheVectorNotUpscaled) {
  const QIcon icon = BuiltInIcon(GetParam());
  const QImage small = Straight(icon.pixmap(QSize(16, 16), 1.0));
  const QImage large = Straight(icon.pixmap(QSize(32, 32), 1.0));
  ASSERT_EQ(small.size(), QSize(16, 16));
  ASSERT_EQ(large.size(), QSize(32, 32));
  const QImage upscaled = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
  EXPECT_NE(large, upscaled);
  // Drawn for 32 px, an outline twice as long keeps a soft rim one pixel wide, so about twice
  // the soft pixels of 16 px. Any upscaling of the 16 px picture makes each of its soft pixels
  // four, and interpolation softens its crisp edges as well.
  EXPECT_LE(SoftPixels(large), 3 * SoftPixels(small))
      << "soft pixels at 16 px: " << SoftPixels(small) << ", at 32 px: " << SoftPixels(large);
}

TEST_P(BuiltInIconTest, PaintingOnAHighDensityCanvasUsesItsPixels) {
  const QIcon icon = BuiltInIcon(GetParam());
  QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(2.0);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(0, 0, 32, 32));
  }
  QImage expected = Straight(icon.pixmap(QSize(32, 32), 2.0));
  expected.setDevicePixelRatio(1.0);
  canvas.setDevicePixelRatio(1.0);
  EXPECT_EQ(canvas.convertToFormat(QImage::Format_ARGB32), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryName, BuiltInIconTest, ::testing::ValuesIn(BuiltInIconNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return info.param.toStdString();
                         });

TEST(BuiltInPictures, EveryIconPictureShippedIsListed) {
  ASSERT_FALSE(BuiltInIcon(QStringLiteral("New")).isNull());  // registers the pictures
  QStringList shipped = QDir(QStringLiteral(":/pictures/icons")).entryList(QDir::Files);
  for (QString& file : shipped) file.chop(4);  // ".svg"
  QStringList listed = BuiltInIconNames();
  shipped.sort();
  listed.sort();
  EXPECT_EQ(shipped, listed);
}

TEST(BuiltInPictures, DisabledIconIsGreyAndFaded) {
  const QIcon icon = BuiltInIcon(QStringLiteral("Error"));
  const QImage normal = Straight(icon.pixmap(QSize(32, 32), 1.0, QIcon::Normal));
  const QImage disabled = Straight(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled));
  ASSERT_EQ(disabled.size(), normal.size());
  // Only the faintest edge pixels may fade away completely.
  EXPECT_GE(CoveredPixels(disabled), CoveredPixels(normal) * 9 / 10);
  for (int y = 0; y < disabled.height(); ++y) {
    for (int x = 0; x < disabled.width(); ++x) {
      const QRgb pixel = disabled.pixel(x, y);
      if (qAlpha(pixel) == 0) continue;
      ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
      ASSERT_LT(qAlpha(pixel), qAlpha(normal.pixel(x, y))) << x << "," << y;
    }
  }
}

TEST(BuiltInPictures, ButtonsRenderAtTheirSizeAndScale) {
  constexpr Scale kButtonScales[] = {{48, 1.0}, {64, 1.0}, {48, 2.0}, {64, 1.25}, {32, 1.5}};
  for (const QString& name : BuiltInButtonNames()) {
    for (const Scale scale : kButtonScales) {
      const std::string what = name.toStdString() + " at " + std::to_string(scale.logical) +
                               " px × " + std::to_string(scale.ratio);
      const QPixmap pixmap = BuiltInButton(name, scale.logical, scale.ratio);
      const int physical = static_cast<int>(std::lround(scale.logical * scale.ratio));
      EXPECT_EQ(pixmap.size(), QSize(physical, physical)) << what;
      EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale.ratio) << what;
      ExpectDrawn(Straight(pixmap), what);
    }
  }
}

TEST(BuiltInPictures, LargeButtonIsItsOwnPictureNotTheIcon) {
  for (const QString& name : BuiltInButtonNames()) {
    const QImage button = Straight(BuiltInButton(name, 48, 1.0));
    const QImage icon = Straight(BuiltInIcon(name).pixmap(QSize(48, 48), 1.0));
    EXPECT_NE(button, icon) << name.toStdString();
  }
}

// The banner is mostly its dark ground, with the product name written in white across it.
TEST(BuiltInPictures, BannerShowsTheNameAtEveryScale) {
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    const QPixmap pixmap = Banner(ratio);
    const QSize physical(static_cast<int>(std::lround(360 * ratio)),
                         static_cast<int>(std::lround(40 * ratio)));
    ASSERT_EQ(pixmap.size(), physical) << ratio;
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(BannerSize()));
    const QImage image = Straight(pixmap);
    EXPECT_GE(CoveredPixels(image), image.width() * image.height() * 9 / 10) << ratio;
    // The name sits between the emblem and the tagline.
    int white = 0;
    const QRect name_area(QPointF(72 * ratio, 6 * ratio).toPoint(),
                          QPointF(190 * ratio, 34 * ratio).toPoint());
    for (int y = name_area.top(); y <= name_area.bottom(); ++y) {
      for (int x = name_area.left(); x <= name_area.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        white += qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) > 220 ? 1 : 0;
      }
    }
    EXPECT_GE(white, name_area.width() * name_area.height() / 10) << ratio;
  }
}

TEST(BuiltInPictures, UnknownNamesGiveNothing) {
  const QString unknown[] = {QString(),
                             QStringLiteral("Nothing"),
                             QStringLiteral("new"),
                             QStringLiteral("New.svg"),
                             QStringLiteral("../banner"),
                             QStringLiteral(":/pictures/icons/New.svg")};
  for (const QString& name : unknown) {
    EXPECT_TRUE(BuiltInIcon(name).isNull()) << name.toStdString();
    EXPECT_TRUE(BuiltInIcon(name).pixmap(QSize(16, 16)).isNull()) << name.toStdString();
    EXPECT_TRUE(BuiltInButton(name, 48, 1.0).isNull()) << name.toStdString();
  }
  // Icons that have no large picture, and sizes that cannot be drawn.
  EXPECT_TRUE(BuiltInButton(QStringLiteral("Help"), 48, 1.0).isNull());
  EXPECT_TRUE(BuiltInButton(QStringLiteral("Convert"), 0, 1.0).isNull());
  EXPECT_TRUE(BuiltInButton(QStringLiteral("Convert"), -48, 1.0).isNull());
  EXPECT_TRUE(BuiltInButton(QStringLiteral("Convert"), 48, 0.0).isNull());
  EXPECT_TRUE(Banner(0.0).isNull());
  EXPECT_TRUE(Banner(-1.0).isNull());
}

}  // namespace
}  // namespace tavrosine
