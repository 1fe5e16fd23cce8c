// The preview: which mip level is decoded, what is shown of a texture and of a damaged file,
// the pane's place in the window, and a window that stays free while the user scrolls.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>
#include <cstring>

#include "dds_writer/dds_writer.h"
#include "support/shown_main_window.h"
#include "support/temp_dir.h"
#include "support/textures.h"
#include "ui/commands.h"
#include "ui/preview_pane.h"
#include "ui/texture_preview.h"

namespace tavrosine {
namespace {

using dds_writer::DdsFormat;
using dds_writer::RgbaImage;
using testing::TempDir;

// Pixels are stored R, G, B, A, four bytes each, row by row, so a 2×2 image holds 16 bytes.
RgbaImage Solid(int width, int height, QColor colour) {
  RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    image.rgba.insert(image.rgba.end(),
                      {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                       static_cast<uint8_t>(colour.blue()), static_cast<uint8_t>(colour.alpha())});
  }
  return image;
}

// A texture whose level i is colours[i], each level half the size of the one before; the
// header declares `declared` levels (all of them when 0).
std::string MipChain(const TempDir& dir, const std::string& name, int side, DdsFormat format,
                     const std::vector<QColor>& colours, uint32_t declared = 0) {
  // Level 0 comes with the header; the following levels add only pixel data.
  std::vector<uint8_t> file = dds_writer::EncodeDds(Solid(side, side, colours[0]), format);
  const uint32_t levels = declared != 0 ? declared : static_cast<uint32_t>(colours.size());
  // Offset 28 is the DDS header's mip-count field, which comes after the 4-byte magic.
  std::memcpy(file.data() + 28, &levels, 4);  // little-endian like the file
  for (size_t i = 1; i < colours.size(); ++i) {
    // Halves for each level but stops at 1: from 64, level 4 is 4 wide, and level 7 would be 1,
    // not 0.
    const int level_side = std::max(side >> i, 1);
    const std::vector<uint8_t> pixels =
        dds_writer::EncodePixels(Solid(level_side, level_side, colours[i]), format);
    file.insert(file.end(), pixels.begin(), pixels.end());
  }
  return dir.Write(name, std::string(file.begin(), file.end()));
}

// Alpha is ignored, and up to 8 per channel is allowed, so colours that lossy block formats round
// still match.
bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
         std::abs(a.blue() - b.blue()) <= 8;
}

// Five levels, one colour each: a 64 chain is 64, 32, 16, 8 and 4 wide, a DXT1 chain of 32 is 32
// down to 2.
const std::vector<QColor> kLevelColours = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::yellow};

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theSmallestLevelThatCoversTheShownSizeIsDecoded_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("fit");
    QTest::addColumn<int>("level");
    QTest::addColumn<QSize>("shown");
    const int bgra = int(DdsFormat::kBgra8), dxt1 = int(DdsFormat::kDxt1);
    QTest::newRow("whole size") << bgra << QSize(64, 64) << 0 << QSize(64, 64);
    QTest::newRow("larger pane: never enlarged") << bgra << QSize(500, 300) << 0 << QSize(64, 64);
    // 40 is larger than level 1 (32), so level 0 is scaled down to 40. A fit of 5 gives level 3
    // (8), the smallest that still covers it.
    QTest::newRow("40: level 1 is too small") << bgra << QSize(40, 40) << 0 << QSize(40, 40);
    QTest::newRow("32 exactly") << bgra << QSize(32, 32) << 1 << QSize(32, 32);
    // The smaller side limits the size: 20 high gives a 20×20 picture from level 1.
    QTest::newRow("wide pane, 20 high") << bgra << QSize(300, 20) << 1 << QSize(20, 20);
    QTest::newRow("5") << bgra << QSize(5, 5) << 3 << QSize(5, 5);
    QTest::newRow("1: the last level") << bgra << QSize(1, 1) << 4 << QSize(1, 1);
    QTest::newRow("DXT1 8: blocks") << dxt1 << QSize(8, 8) << 2 << QSize(8, 8);
    QTest::newRow("DXT1 2: a block of 2x2") << dxt1 << QSize(2, 2) << 4 << QSize(2, 2);
  }
  void theSmallestLevelThatCoversTheShownSizeIsDecoded() {
    QFETCH(int, format);
    QFETCH(QSize, fit);
    QFETCH(int, level);
    QFETCH(QSize, shown);
    TempDir dir;
    const int side = format == int(DdsFormat::kDxt1) ? 32 : 64;
    const std::string path = MipChain(dir, "chain.dds", side, DdsFormat(format), kLevelColours);
    // The DXT1 chain is only 32 across, so larger expected sizes are cut to 32×32; the picture is
    // never enlarged.
    if (format == int(DdsFormat::kDxt1)) shown = shown.boundedTo(QSize(side, side));

    const TexturePreview preview = DecodeTexturePreview(path, fit);

    QVERIFY2(preview.error.empty(), preview.error.c_str());
    QCOMPARE(preview.mip_level, level);
    QCOMPARE(preview.image.size(), shown);
    // The centre colour shows which level was decoded, because each level has its own colour.
    const QColor centre = preview.image.pixelColor(shown.width() / 2, shown.height() / 2);
    QVERIFY2(Near(centre, kLevelColours[level]), qPrintable(centre.name()));
    // The header facts give the declared count whichever level was decoded.
    QCOMPARE(preview.facts.mip_levels, uint32_t{5});
  }

  void levelsTheFileDoesNotHoldAreSkipped() {
    TempDir dir;
    // Declares seven levels, holds two.
    const std::string path =
        MipChain(dir, "short.dds", 64, DdsFormat::kBgra8, {Qt::red, Qt::green}, 7);
    // A fit of 4 would want level 4, but the file holds only levels 0 and 1, so the last held
    // level is used.
    const TexturePreview preview = DecodeTexturePreview(path, QSize(4, 4));
    QCOMPARE(preview.mip_level, 1);
    QVERIFY(Near(preview.image.pixelColor(2, 2), Qt::green));
  }

  void thePictureIsUprightAndKeepsItsShape() {
    TempDir dir;
    RgbaImage image = Solid(64, 32, Qt::red);
    for (int y = 16; y < 32; ++y) {
      // These four bytes, in Solid's order, make the bottom half blue at half alpha.
      for (int x = 0; x < 64; ++x) std::memcpy(&image.rgba[(y * 64 + x) * 4], "\0\0\xff\x80", 4);
    }
    const std::string path = dir.Write("top-red.dds", [&] {
      const std::vector<uint8_t> bytes = dds_writer::EncodeDds(image, DdsFormat::kBgra8);
      return std::string(bytes.begin(), bytes.end());
    }());
    // The picture is 2:1, so a 32×32 fit gives 32×16; red in the top rows proves that it was not
    // turned upside down.
    const TexturePreview preview = DecodeTexturePreview(path, QSize(32, 32));
    QCOMPARE(preview.image.size(), QSize(32, 16));
    QVERIFY(Near(preview.image.pixelColor(16, 1), Qt::red));
    QVERIFY(Near(preview.image.pixelColor(16, 14), Qt::blue));
    QCOMPARE(preview.image.pixelColor(16, 14).alpha(), 0x80);
    QVERIFY(preview.facts.alpha);
  }

  void theTextureChoicesShowAsTheConversionMakesThem() {
    TempDir dir;
    const std::string path =
        MipChain(dir, "mips.dds", 64, DdsFormat::kBgra8, {Qt::red, Qt::green, Qt::blue});
    // Never a larger level than the conversion takes, however large the pane.
    TexturePreview preview = DecodeTexturePreview(path, QSize(500, 500), {.mip = 1});
    QCOMPARE(preview.mip_level, 1);
    QVERIFY(Near(preview.image.pixelColor(5, 5), Qt::green));
    // Alpha shown alone is a grey picture of the alpha.
    const std::string decal =
        MipChain(dir, "decal.dds", 8, DdsFormat::kBgra8, {QColor(200, 100, 0, 128)});
    // Alpha 128 turns into grey 128 in each channel.
    preview = DecodeTexturePreview(decal, QSize(8, 8), {.alpha = dds_alpha::kOnly});
    QVERIFY(Near(preview.image.pixelColor(3, 3), QColor(128, 128, 128)));
  }

  void aDamagedFileGivesItsReasonAndNoPicture_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a texture") << QByteArray("not a texture") << "This is not a DDS file";
    QTest::newRow("empty") << QByteArray() << "The file is empty";
    // Five bytes, only the start of a header.
    QTest::newRow("header cut") << QByteArray("DDS |") << "The file ends after 5 bytes";
  }
  void aDamagedFileGivesItsReasonAndNoPicture() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempDir dir;
    const std::string path = dir.Write("bad.dds", bytes.toStdString());
    const TexturePreview preview = DecodeTexturePreview(path, QSize(100, 100));
    QVERIFY(preview.image.isNull());
    QVERIFY2(QString::fromStdString(preview.error).startsWith(reason), preview.error.c_str());

    // Pixels missing after a good header: the reader's reason too.
    std::vector<uint8_t> cut = dds_writer::EncodeDds(Solid(64, 64, Qt::red), DdsFormat::kDxt5);
    // The DXT5 header is whole, but the pixels stop at 300 bytes: the reason is the reader's, and
    // the format is still read from the header.
    cut.resize(300);
    const TexturePreview truncated = DecodeTexturePreview(
        dir.Write("cut.dds", std::string(cut.begin(), cut.end())), QSize(10, 10));
    QVERIFY(truncated.image.isNull());
    QVERIFY2(truncated.error.starts_with("Truncated"), truncated.error.c_str());
    QCOMPARE(truncated.facts.format, std::string("DXT5"));
  }

  // F3 and the View menu show and hide the pane; the window grows by its width, the list keeps
  // its size, and the choice is a setting.
  void F3TogglesThePaneBesideAnUnchangedLayout() {
    testing::ShownMainWindow desk;
    QVERIFY(desk.active);
    PreviewPane* pane = desk.window->Preview();
    QTreeWidget* list = desk.window->findChild<QTreeWidget*>("FileList");
    QVERIFY(!pane->isVisible());
    const QRect list_before = list->geometry();
    const int width_before = desk.window->width();

    // F3 shows the pane and checks the menu item, and the choice is stored in the settings as 1.
    QTest::keyClick(desk.window.get(), Qt::Key_F3);
    QVERIFY(pane->isVisible());
    QVERIFY(desk.window->Action(kCommandPreview)->isChecked());
    QCOMPARE(desk.session.settings.show_preview, 1);
    // The window grows by the pane's 300 pixels; QTRY waits for the layout to settle.
    QTRY_COMPARE(desk.window->width(), width_before + 300);
    QTRY_COMPARE(list->geometry(), list_before);
    QVERIFY(pane->geometry().left() > list->geometry().right());

    // Triggering the action hides the pane as F3 does, and the window gives the width back.
    desk.window->Action(kCommandPreview)->trigger();  // the View menu's item
    QVERIFY(!pane->isVisible());
    QCOMPARE(desk.session.settings.show_preview, 0);
    QTRY_COMPARE(desk.window->width(), width_before);
  }

  void theSelectedTextureIsShownWithWhatItsHeaderSays() {
    TempDir dir;
    // The setting is on before the window is built, so the pane shows from the start.
    testing::ShownMainWindow desk(
        [](DesktopSession& session) { session.settings.show_preview = 1; });
    PreviewPane* pane = desk.window->Preview();
    QVERIFY(pane->isVisible());
    const std::string chain = MipChain(dir, "chain.dds", 64, DdsFormat::kBgra8, kLevelColours);
    const std::string bad = dir.Write("bad.dds", "not a texture");
    desk.window->AddInputFile(chain);
    desk.window->AddInputFile(bad);
    QTreeWidget* list = desk.window->findChild<QTreeWidget*>("FileList");

    list->setCurrentItem(list->topLevelItem(0));
    // The picture arrives after the selection changes, so the check waits for it.
    QTRY_VERIFY(!pane->Picture().isNull());
    const QImage picture = pane->Picture();
    QVERIFY(Near(picture.pixelColor(picture.width() / 2, picture.height() / 2), Qt::red));
    QCOMPARE(pane->FactsText(), QString("Format: A8R8G8B8\nSize: 64 × 64\nMip levels: 5\n"
                                        "Layers: 1\nAlpha: yes"));

    // A file that is not a texture shows the reason in place of the picture and no header facts.
    list->setCurrentItem(list->topLevelItem(1));
    auto* picture_label = pane->findChild<QLabel*>("PreviewPicture");
    QTRY_VERIFY(
        picture_label->text().startsWith("This texture cannot be shown. This is not a DDS"));
    QVERIFY(pane->Picture().isNull());
    QCOMPARE(pane->FactsText(), QString());

    // With the list emptied, the pane shows no file and the hint text instead.
    desk.window->RunCommand(kCommandNew);  // an empty list: nothing to show
    QCOMPARE(pane->ShownPath(), QString());
    QCOMPARE(picture_label->text(), QString("Select a texture in the list to see it here."));
  }

  // Holding the arrow key through a long list: each key press returns at once, only the
  // texture the selection stops on has to be decoded, and it is the one shown.
  void scrollingFastNeverWaitsForADecode() {
    TempDir dir;
    testing::ShownMainWindow desk(
        [](DesktopSession& session) { session.settings.show_preview = 1; });
    QVERIFY(desk.active);
    QStringList rows;
    for (int i = 0; i < 4; ++i) {
      rows << QString::fromStdString(testing::WriteTexture(dir, "big" + std::to_string(i) + ".dds",
                                                           2048, 2048, DdsFormat::kDxt1,
                                                           static_cast<unsigned>(i + 1)));
    }
    // 2000 rows cycle through four large textures, so the pane's path keeps changing as the
    // selection moves.
    constexpr int kRows = 2000;
    QStringList many;
    for (int i = 0; i < kRows; ++i) many << rows[i % 4];
    desk.window->ShowSampleContent(many, "/converted/");
    QTreeWidget* list = desk.window->findChild<QTreeWidget*>("FileList");
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));

    QElapsedTimer clock;
    clock.start();
    // 1999 key presses take the selection to the last row; together they must finish inside two
    // seconds.
    for (int i = 1; i < kRows; ++i) QTest::keyClick(list, Qt::Key_Down);
    const qint64 took = clock.elapsed();

    QCOMPARE(list->currentItem(), list->topLevelItem(kRows - 1));
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    PreviewPane* pane = desk.window->Preview();
    // The last row is row 1999, and 1999 mod 4 is 3, so the fourth file must be the one shown at
    // the end.
    QTRY_COMPARE(pane->ShownPath(), rows[(kRows - 1) % 4]);
    QTRY_VERIFY(!pane->Picture().isNull());
    qInfo("%d rows in %lld ms, %d decodes", kRows, took, pane->Loader().DecodedCount());
    // Fewer than 100 decodes for 2000 selections proves that most of the rows passed over are
    // never decoded.
    QVERIFY2(pane->Loader().DecodedCount() < 100,
             qPrintable(QString::number(pane->Loader().DecodedCount())));
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::PreviewTest)
#include "preview_qtest.moc"
