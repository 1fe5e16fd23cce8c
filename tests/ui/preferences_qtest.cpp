// The preferences window: how it shows the settings, how its controls behave, what OK,
// Cancel and Defaults store.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "ui/preferences/preferences_window.h"
#include "ui/preferences/spin_boxes.h"

namespace tavrosine {
namespace {

// Fixture for one test. Each Open builds a new window, so the only things that carry from one Open
// to the next are session.settings, the scripted prompts, page and reload.
struct Prefs {
  // The window asks its questions and shows its font and colour choosers through session.prompts,
  // so the answers and choices a test scripts here are what the window receives.
  ScriptedPrompts prompts;
  DesktopSession session;
  PictureMaps pictures;
  // The theme combo lists these display names in this order, so index 0 stores "blue"; an empty
  // list leaves the combo with only "None".
  std::vector<ThemeChoice> themes = {{"blue", "Blue Sky"}, {"handdrawn", "Hand Drawn"}};
  int page = 0;                                     // the page Open shows first
  InterfaceReload reload = InterfaceReload::kNone;  // what the last Open asked to rebuild

  // prompts is wired into the session before the settings are reset, so every test starts from
  // default settings and the same prompt object.
  Prefs() {
    session.prompts = &prompts;
    ResetSettingsToDefaults(session.settings, false);
  }

  // Opens the window, lets `act` work on it, and closes it with the button named, unless
  // `act` closed it already. Returns whether the settings were stored.
  bool Open(const std::function<void(PreferencesWindow&)>& act, const char* close_with = "Cancel") {
    // The window lives only for this call and is destroyed when Open returns, so controls found
    // inside `act` must not be kept afterwards.
    PreferencesWindow window(nullptr, session, pictures, themes);
    // Registered before Run because Run blocks until the window closes; while it is open, this
    // callback is what works the window.
    testing::WhenModal(&window, [&](QWidget*) {
      act(window);
      // Tests that only inspect the window rely on this to close it; with the default, nothing is
      // stored.
      if (window.isVisible()) Button(window, close_with)->click();
      return true;
    });
    // `page` picks the page shown first; reload is kept so a test can check what the last OK or
    // Defaults asked to rebuild.
    const PreferencesResult result = window.Run(page);
    reload = result.reload;
    return result.stored;
  }

  // Buttons are found by object name, so "OK" looks for "OKButton"; an unknown key gives null, and
  // clicking that crashes.
  static QPushButton* Button(PreferencesWindow& window, const char* key) {
    return window.findChild<QPushButton*>(QStringLiteral("%1Button").arg(key));
  }
};

// Gives null when the control with that id is not a T, so a wrong type fails at the first use.
template <typename T>
T* At(PreferencesWindow& window, int id) {
  return qobject_cast<T*>(window.Control(id));
}

// Spin boxes keep their text in a child QLineEdit; plain line edits are used directly.
void Type(QWidget* field, const QString& text) {
  auto* edit = field->findChild<QLineEdit*>();
  if (edit == nullptr) edit = qobject_cast<QLineEdit*>(field);
  // Selecting first makes the typed text replace the old value rather than add to it.
  edit->selectAll();
  // Real key events go through the validators and value signals as typing would, which is why
  // clamping shows at once.
  QTest::keyClicks(edit, text);
}

}  // namespace

class PreferencesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Two Opens on one fixture: the second proves that page 0 starts on General again and does not
  // remember the Output page.
  void opensOnThePageTheJobNamesThenOnGeneral() {
    Prefs prefs;
    prefs.page = kOutputPage;
    prefs.Open([](PreferencesWindow& w) {
      QCOMPARE(w.findChild<QLabel*>("PageTitle")->text(), QString("Output"));
      QVERIFY(!w.Control(57)->isHidden());
      QVERIFY(!w.Control(93)->isHidden());  // the JPG panel
      QVERIFY(w.Control(60)->isHidden());   // BMP's never shows
      auto* sections = w.findChild<QTreeWidget*>("SectionList");
      QCOMPARE(sections->currentItem()->text(0), QString("Output"));
    });
    prefs.page = 0;
    prefs.Open([](PreferencesWindow& w) {
      QCOMPARE(w.findChild<QLabel*>("PageTitle")->text(), QString("General"));
    });
  }

  void showsEverySettingAsSpecified() {
    Prefs prefs;
    ConversionSettings& s = prefs.session.settings;
    // Values the controls cannot show as given: 16 is not a JPEG depth, fonts is empty while
    // wm_font names a face, and the colour list mixes spacing and case.
    s.jpg_bpp = 16;
    s.fonts = "";
    s.wm_font = "Verdana";
    s.font_colors = "000000, 00ff00,123456";
    s.wm_font_color = "123456";
    s.gamma = 2.2f;
    prefs.Open(
        [](PreferencesWindow& w) {
          QCOMPARE(At<QComboBox>(w, 95)->currentIndex(), -1);  // 16 is no JPEG depth
          QCOMPARE(At<QComboBox>(w, 95)->count(), 3);          // Auto, 8, 24
          QCOMPARE(At<QComboBox>(w, 240)->count(), 1);
          QCOMPARE(At<QComboBox>(w, 240)->currentText(), QString("Verdana"));
          QCOMPARE(At<QComboBox>(w, 249)->itemText(1), QString("Lime"));
          QCOMPARE(At<QComboBox>(w, 249)->currentText(), QString("Color #123456"));
          // The gamma slider works in hundredths: 2.2 gives 220.
          QCOMPARE(At<QSlider>(w, 191)->value(), 220);
          QCOMPARE(At<QDoubleSpinBox>(w, 192)->text(), QString("2.20"));
          QCOMPARE(At<QComboBox>(w, 25)->currentText(), QString("Hand Drawn"));
          QCOMPARE(At<QComboBox>(w, 18)->currentText(), QString("English"));
          // Looks for the placeholder text in every widget. A widget without one of these
          // properties gives an empty string, which passes.
          for (QWidget* child : w.findChildren<QWidget*>()) {
            for (const char* property : {"text", "currentText", "windowTitle"}) {
              const QString shown = child->property(property).toString();
              QVERIFY2(!shown.contains("NO_STRING"), qPrintable(child->objectName() + shown));
            }
          }
        },
        "OK");
    // OK writes back what the controls show: the watermark face joins the empty font list, and the
    // unmatched depth is stored as 0.
    QCOMPARE(s.fonts, std::string("Verdana"));
    QCOMPARE(s.jpg_bpp, 0);
    QCOMPARE(s.gamma, 2.2f);
  }

  void theTextureChoicesSitBelowTheDdsLoadAsList() {
    Prefs prefs;
    ConversionSettings& s = prefs.session.settings;
    s.dds_alpha = dds_alpha::kOnly;
    s.dds_alpha_color = "112233";
    s.dds_mip = 3;
    s.dds_layers = dds_layers::kCross;
    s.dds_exposure = -1.5f;
    prefs.Open(
        [](PreferencesWindow& w) {
          // Page 2 holds the DDS choices, below the load-as list.
          w.ShowPage(2);
          QVERIFY(!w.Control(401)->isHidden());
          QCOMPARE(At<QComboBox>(w, 401)->currentText(), QString("Alpha Only"));
          QCOMPARE(At<QLineEdit>(w, 405)->text(), QString("112233"));
          QVERIFY(!w.Control(405)->isEnabled());  // the background matters only to FLATTEN
          QCOMPARE(At<QSlider>(w, 407)->value(), 3);
          QCOMPARE(At<QSpinBox>(w, 408)->maximum(), 15);
          QCOMPARE(At<QSpinBox>(w, 411)->maximum(), 2047);
          QCOMPARE(At<QComboBox>(w, 413)->currentIndex(), dds_layers::kCross);
          QCOMPARE(At<QDoubleSpinBox>(w, 420)->text(), QString("-1.50"));
          Type(w.Control(420), "99");
          // The exposure slider also counts hundredths, so 99 typed is cut to 16 and moves the
          // slider to 1600 before editing ends.
          QCOMPARE(At<QSlider>(w, 419)->value(), 1600);  // held to 16 stops at once
          // Choosing FLATTEN turns on the background colour field.
          At<QComboBox>(w, 401)->setCurrentIndex(dds_alpha::kFlatten);
          QVERIFY(w.Control(405)->isEnabled());
          At<QComboBox>(w, 416)->setCurrentIndex(dds_hdr::kTonemap);
          At<QComboBox>(w, 422)->setCurrentIndex(dds_normal_z::kZero);
        },
        "OK");
    QCOMPARE(s.dds_alpha, dds_alpha::kFlatten);
    QCOMPARE(s.dds_exposure, 16.0f);
    QCOMPARE(s.dds_hdr, dds_hdr::kTonemap);
    QCOMPARE(s.dds_normal_z, dds_normal_z::kZero);
    // The mip level was never touched, so OK keeps the value it was shown.
    QCOMPARE(s.dds_mip, 3);
  }

  void typedNumbersAreClampedAtOnce() {
    Prefs prefs;
    prefs.Open(
        [](PreferencesWindow& w) {
          w.ShowPage(3);
          // 150 is above the quality range, so both the spin box and its slider show 100; 0 below
          // it gives 1.
          Type(w.Control(98), "150");
          QCOMPARE(At<QSpinBox>(w, 98)->value(), 100);
          QCOMPARE(At<QSlider>(w, 97)->value(), 100);
          Type(w.Control(98), "0");
          QCOMPARE(At<QSpinBox>(w, 98)->value(), 1);
          QCOMPARE(At<QSlider>(w, 97)->value(), 1);
          w.ShowPage(5);
          // Three decimals typed: the slider rounds 2.346 to 235 at once, and the text turns into
          // "2.35" only when editing ends.
          Type(w.Control(192), "2.346");
          QCOMPARE(At<QSlider>(w, 191)->value(), 235);
          // Emitting the line edit's signal directly has the same effect as the user leaving the
          // field.
          At<QDoubleSpinBox>(w, 192)->findChild<QLineEdit*>()->editingFinished();
          QCOMPARE(At<QDoubleSpinBox>(w, 192)->text(), QString("2.35"));
          // Linking works in both directions: moving the slider sets the spin box.
          At<QSlider>(w, 97)->setValue(42);
          QCOMPARE(At<QSpinBox>(w, 98)->value(), 42);
        },
        "OK");
    QCOMPARE(prefs.session.settings.jpg_quality, 42);
    QCOMPARE(prefs.session.settings.gamma, 2.35f);
  }

  void colorCorrectionFollowsTheAdjustments_data() {
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("gamma");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("expected");
    // expected is 1 when any adjustment leaves its neutral value (brightness 0, gamma 100, no
    // invert), for example gamma 101, which is 1.01.
    QTest::newRow("neutral") << 0 << 100 << false << 0;
    QTest::newRow("gamma 1.01") << 0 << 101 << false << 1;
    QTest::newRow("brightness") << -5 << 100 << false << 1;
    QTest::newRow("invert") << 0 << 100 << true << 1;
  }
  void colorCorrectionFollowsTheAdjustments() {
    QFETCH(int, brightness);
    QFETCH(int, gamma);
    QFETCH(bool, invert);
    QFETCH(int, expected);
    Prefs prefs;
    // The flag starts at the opposite of the expected value, so the test can only pass if OK works
    // out the flag again.
    prefs.session.settings.do_color_correction = 1 - expected;
    prefs.Open(
        [&](PreferencesWindow& w) {
          At<QSlider>(w, 185)->setValue(brightness);
          At<QSlider>(w, 191)->setValue(gamma);
          At<QCheckBox>(w, 194)->setChecked(invert);
        },
        "OK");
    QCOMPARE(prefs.session.settings.do_color_correction, expected);
  }

  void dependentRowsFollowTheirSwitches() {
    Prefs prefs;
    prefs.Open([](PreferencesWindow& w) {
      // Control 160 depends on the rotation switch 156; turning that on enables each of 157 to
      // 164.
      QVERIFY(!w.Control(160)->isEnabled());  // rotation off by default
      At<QCheckBox>(w, 156)->setChecked(true);
      for (int id = 157; id <= 164; ++id) QVERIFY(w.Control(id)->isEnabled());
      QVERIFY(w.Control(180)->isEnabled());  // flips never depend on anything
      QVERIFY(w.Control(205)->isHidden());
      // Picking the second entry of 204 shows row 205; picking the third entry of 235 hides 236
      // and shows 289.
      At<QComboBox>(w, 204)->setCurrentIndex(1);
      QVERIFY(!w.Control(205)->isHidden());
      At<QComboBox>(w, 235)->setCurrentIndex(2);
      QVERIFY(w.Control(236)->isHidden());
      QVERIFY(!w.Control(289)->isHidden());
      QVERIFY(w.Control(314)->isHidden());  // scale row: "Fixed" is the only size
      // 322 is enabled only when 320 is on its third entry.
      QVERIFY(!w.Control(322)->isEnabled());
      At<QComboBox>(w, 320)->setCurrentIndex(2);
      QVERIFY(w.Control(322)->isEnabled());
    });
  }

  void theFontChooserCountsOnlyWeight700AsBold_data() {
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("style");
    // Weight 900 shows as "Regular": only exactly 700 counts as bold, with or without italic.
    QTest::newRow("900") << 900 << false << "Regular";
    QTest::newRow("700") << 700 << false << "Bold";
    QTest::newRow("700 italic") << 700 << true << "Bold Italic";
    QTest::newRow("400 italic") << 400 << true << "Italic";
  }
  void theFontChooserCountsOnlyWeight700AsBold() {
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(QString, style);
    Prefs prefs;
    QFont chosen;
    // The comma in the family name is dropped when shown, since the stored font list is
    // comma-separated.
    chosen.setFamilies({"Some, Family"});
    chosen.setWeight(static_cast<QFont::Weight>(weight));
    chosen.setItalic(italic);
    chosen.setPointSize(23);
    // Clicking 241 opens the font chooser, which returns this font.
    prefs.prompts.font_to_choose = chosen;
    const std::string fonts_before = prefs.session.settings.fonts;
    prefs.Open([&](PreferencesWindow& w) {
      At<QPushButton>(w, 241)->click();
      QCOMPARE(At<QComboBox>(w, 252)->currentText(), style);
      QCOMPARE(At<QComboBox>(w, 240)->currentText(), QString("Some Family"));
      QCOMPARE(At<QLineEdit>(w, 243)->text(), QString("23"));
    });
    // Cancelled, yet the new face stays offered.
    QCOMPARE(prefs.session.settings.fonts, fonts_before + ",Some Family");
    // The watermark face keeps its default because the window was cancelled.
    QCOMPARE(prefs.session.settings.wm_font, std::string("Arial"));
  }

  void pickedColorsJoinTheListOnce() {
    Prefs prefs;
    // The list already holds pure green, so picking it again selects the existing entry and does
    // not add another.
    prefs.session.settings.font_colors = "000000,00FF00";
    prefs.prompts.color_to_choose = QColor(0, 255, 0);
    prefs.Open([&](PreferencesWindow& w) {
      At<QPushButton>(w, 250)->click();
      QCOMPARE(At<QComboBox>(w, 249)->count(), 2);
      QCOMPARE(At<QComboBox>(w, 249)->currentText(), QString("Lime"));
      // A colour not yet in the list is added, selected and named by its hex value.
      prefs.prompts.color_to_choose = QColor(0x12, 0x34, 0x56);
      At<QPushButton>(w, 250)->click();
      QCOMPARE(At<QComboBox>(w, 249)->count(), 3);
      QCOMPARE(At<QComboBox>(w, 249)->currentText(), QString("Color #123456"));
    });
    // Picked colours are added to the list straight away, in upper-case hex, and stay even though
    // the window was cancelled; the chosen watermark colour does not.
    QCOMPARE(prefs.session.settings.font_colors, std::string("000000,00FF00,123456"));
    QCOMPARE(prefs.session.settings.wm_font_color, std::string("FFFFFF"));  // cancelled
  }

  void defaultsAsksFirst() {
    Prefs prefs;
    prefs.session.settings.jpg_quality = 50;
    // Answering no to the question: the window stays open and its controls keep the old values.
    prefs.prompts.answers = {false};
    prefs.Open([](PreferencesWindow& w) {
      Prefs::Button(w, "Defaults")->click();
      QVERIFY(w.isVisible());
      QCOMPARE(At<QSpinBox>(w, 98)->value(), 50);
    });
    QCOMPARE(prefs.session.settings.jpg_quality, 50);
    QCOMPARE(prefs.prompts.questions[0].text,
             QString("Are you sure you want to reset all your settings to the default values?"));

    // Answering yes: Open reports the settings stored although the test clicks nothing else, and
    // quality is back to the default 95.
    prefs.prompts.answers = {true};
    prefs.session.settings.ui_size = 4;
    QVERIFY(prefs.Open([](PreferencesWindow& w) { Prefs::Button(w, "Defaults")->click(); }));
    QCOMPARE(prefs.session.settings.jpg_quality, 95);
    QVERIFY(prefs.reload == InterfaceReload::kToolbarIcons);  // the window showed "Huge"
  }

  void aNewThemeAndSizeReloadEverything() {
    Prefs prefs;
    QVERIFY(prefs.Open(
        [](PreferencesWindow& w) {
          // Size index 3 is stored as ui_size 3. A change of both theme and size asks for every
          // picture to be rebuilt, not only the toolbar icons.
          At<QComboBox>(w, 27)->setCurrentIndex(3);
          At<QComboBox>(w, 25)->setCurrentIndex(0);
        },
        "OK"));
    QVERIFY(prefs.reload == InterfaceReload::kAllPictures);
    QCOMPARE(prefs.session.settings.ui_theme, std::string("blue"));
    QCOMPARE(prefs.session.settings.ui_size, 3);

    Prefs plain;
    plain.themes.clear();
    plain.Open([](PreferencesWindow& w) {
      QCOMPARE(At<QComboBox>(w, 25)->count(), 1);
      QCOMPARE(At<QComboBox>(w, 25)->currentText(), QString("None"));
    });
  }

  void cancelKeepsEverySetting() {
    Prefs prefs;
    const ConversionSettings before = prefs.session.settings;
    // Open returns false because the window closes with Cancel, and none of the edits reach the
    // settings.
    QVERIFY(!prefs.Open([](PreferencesWindow& w) {
      At<QCheckBox>(w, 166)->setChecked(true);
      Type(w.Control(168), "640");
      At<QLineEdit>(w, 318)->setText("changed");
    }));
    QCOMPARE(prefs.session.settings.do_resize, before.do_resize);
    QCOMPARE(prefs.session.settings.width, before.width);
    QCOMPARE(prefs.session.settings.filename_mask, before.filename_mask);
  }

  void everyControlIsNamedAndReachableByKeyboard() {
    Prefs prefs;
    prefs.Open([](PreferencesWindow& w) {
      // Each of the nine pages in turn, since only the shown page's controls are visible.
      for (int page = 0; page < 9; ++page) {
        w.ShowPage(page);
        QSet<QWidget*> reached;
        QWidget* start = &w;  // the window's focus chain is a cycle through the window
        QWidget* at = start;
        // Walks the tab order from the window. The 5000-step cap ends the loop if the chain never
        // comes back to the start.
        for (int step = 0; step < 5000 && at != nullptr; ++step) {
          reached.insert(at);
          at = at->nextInFocusChain();
          if (at == start) break;
        }
        for (QWidget* child : w.findChildren<QWidget*>()) {
          // Only visible controls that take focus and carry a controlId are checked; labels are
          // left out.
          if (!child->isVisibleTo(&w) || child->focusPolicy() == Qt::NoFocus ||
              qobject_cast<QLabel*>(child) || !child->property("controlId").isValid()) {
            continue;
          }
          QVERIFY2(reached.contains(child), qPrintable(child->property("controlId").toString()));
          // Controls that hold a value must also have an accessible name, so a screen reader can
          // say what they set.
          const bool editor = qobject_cast<QComboBox*>(child) || qobject_cast<QCheckBox*>(child) ||
                              qobject_cast<QLineEdit*>(child) || qobject_cast<QSlider*>(child) ||
                              qobject_cast<QAbstractSpinBox*>(child);
          if (editor) {
            QVERIFY2(!child->accessibleName().isEmpty(),
                     qPrintable(child->property("controlId").toString()));
          }
        }
      }
    });
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::PreferencesTest)
#include "preferences_qtest.moc"
