// Makes the files of one theme from our vector pictures: every command icon as PNG at each
// toolbar and menu size, every large button as one PNG, and the theme.cfg that names them.
//
// Usage: make_theme PICTURES_DIR OUT_DIR MANIFEST "Display Name" colour|mono
//   PICTURES_DIR holds icons/*.svg and buttons/*.svg; OUT_DIR receives the files; MANIFEST
//   lists their names, one a line, for the archiver.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64};
// One button picture serves the 48- to 64-pixel buttons of the windows, downscaled at 100 %
// display scale and sharp up to 200 %.
constexpr int kButtonSize = 128;

enum class Style { kColor, kMono };

QImage Render(const QString& svg_path, int size) {
  QSvgRenderer renderer(svg_path);
  if (!renderer.isValid()) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QSizeF fitted =
      QSizeF(renderer.defaultSize()).scaled(QSizeF(size, size), Qt::KeepAspectRatio);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(
      &painter, QRectF(QPointF((size - fitted.width()) / 2, (size - fitted.height()) / 2), fitted));
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The mono theme keeps every shape and its shading but draws it in one slate hue, dark
// outlines to pale fills.
void MakeMono(QImage& image) {
  const QColor dark(0x22, 0x2b, 0x36);
  const QColor light(0xe9, 0xee, 0xf3);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double t = qGray(row[x]) / 255.0;
      const auto mix = [t](int from, int to) {
        return static_cast<int>(from + (to - from) * t + 0.5);
      };
      row[x] = qRgba(mix(dark.red(), light.red()), mix(dark.green(), light.green()),
                     mix(dark.blue(), light.blue()), qAlpha(row[x]));
    }
  }
}

bool WritePicture(const QString& svg_path, int size, Style style, const QString& out_path) {
  QImage image = Render(svg_path, size);
  if (image.isNull()) return false;
  if (style == Style::kMono) MakeMono(image);
  return image.save(out_path, "PNG");
}

QStringList Pictures(const QString& folder) {
  QStringList names;
  for (const QString& file : QDir(folder).entryList({"*.svg"}, QDir::Files, QDir::Name)) {
    names << file.chopped(4);
  }
  return names;
}

bool WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

int Fail(const QString& what) {
  std::fprintf(stderr, "make_theme: %s\n", qPrintable(what));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are drawn into images only, so no display and no GUI application are needed.
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 6 || (args[5] != "colour" && args[5] != "mono")) {
    return Fail("usage: make_theme PICTURES_DIR OUT_DIR MANIFEST \"Display Name\" colour|mono");
  }
  const QDir pictures(args[1]);
  const QDir out(args[2]);
  const Style style = args[5] == "mono" ? Style::kMono : Style::kColor;
  if (!out.mkpath(".")) return Fail("cannot create " + out.path());

  // theme.cfg is 8-bit text with CR LF line ends; the display name comes first so that it
  // lies within the part the theme list reads.
  QByteArray config = "[Theme]\r\nName=" + args[4].toUtf8() + "\r\n\r\n[Buttons]\r\n";
  QStringList files{"theme.cfg"};
  for (const QString& name : Pictures(pictures.filePath("buttons"))) {
    const QString file = "button_" + name.toLower() + ".png";
    if (!WritePicture(pictures.filePath("buttons/" + name + ".svg"), kButtonSize, style,
                      out.filePath(file))) {
      return Fail("cannot draw button " + name);
    }
    config += name.toUtf8() + "=" + file.toUtf8() + "\r\n";
    files << file;
  }
  config += "\r\n[Icons]\r\n";
  for (const QString& name : Pictures(pictures.filePath("icons"))) {
    const QString stem = name.toLower();
    for (const int size : kIconSizes) {
      const QString file = stem + "_" + QString::number(size) + ".png";
      if (!WritePicture(pictures.filePath("icons/" + name + ".svg"), size, style,
                        out.filePath(file))) {
        return Fail("cannot draw icon " + name);
      }
      files << file;
    }
    config += name.toUtf8() + "=" + stem.toUtf8() + "\r\n";
  }
  if (!WriteText(out.filePath("theme.cfg"), config)) return Fail("cannot write theme.cfg");
  if (!WriteText(args[3], files.join('\n').toUtf8() + '\n')) return Fail("cannot write " + args[3]);
  return 0;
}
