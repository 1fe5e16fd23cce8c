/*
 * Builds the modal About dialog from hand-placed controls, each tagged with an object name and a
 * numeric controlId, then fits it to its contents. The constructor places the banner, frame, title
 * and notice lines and the two vendor links at their drawn geometry. It then measures the links'
 * size hints and widens the frame, lines and banner position to the resulting width. It fills the
 * library table from LibraryNotices and makes the list tall enough for every row. ShowAbout runs
 * the dialog on the stack until it closes.
 */
#include "ui/about_window.h"

#include <FreeImage.h>

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "base/messages.h"
#include "base/vendor.h"
#include "ui/builtin_pictures.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {

// Control ids travel as properties so tests and tools can find the controls by number.
template <typename Widget>
Widget* Placed(Widget* widget, const char* name, int control_id, const QRect& geometry) {
  widget->setObjectName(name);
  widget->setProperty("controlId", control_id);
  widget->setGeometry(geometry);
  // Returns the same widget, so a creation expression can be wrapped and still assigned to a typed
  // pointer.
  return widget;
}

// Chops colons only while they are the last character, then trims whitespace: "Libraries::"
// becomes "Libraries".
QString WithoutColon(QString text) {
  while (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

QLabel* TextLine(QWidget* parent, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  // Vertical centring is always added, so callers pass only the horizontal alignment.
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

// The link's own style fixes its colour: the palette's link colour follows the desktop theme.
QLabel* Link(QWidget* parent, const QString& text, const QString& target) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  // Both target and text are HTML-escaped, so characters such as & or < in an address cannot break
  // the markup.
  label->setText(QStringLiteral("<a href=\"%1\" style=\"color: #0000ff;\">%2</a>")
                     .arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // Clicks are not opened by the label itself; the constructor routes linkActivated to
  // UserPrompts::OpenDocument instead.
  label->setOpenExternalLinks(false);
  return label;
}

constexpr int kLinkX = 140;  // where the links start, the labels 60 before them
constexpr int kMinimumLinkWidth = 215;

}  // namespace

// Built anew on each call, with the Qt and FreeImage versions read from the libraries at run time.
std::vector<LibraryNotice> LibraryNotices() {
  return {
      {QStringLiteral("Qt %1").arg(qVersion()), QStringLiteral("LGPL-3.0-only")},
      {QStringLiteral("FreeImage %1").arg(FreeImage_GetVersion()),
       QStringLiteral("FreeImage Public License 1.0 or GPL-2.0 or GPL-3.0")},
      {QStringLiteral("libarchive"), QStringLiteral("BSD-2-Clause")},
      {QStringLiteral("libjpeg-turbo"), QStringLiteral("IJG, BSD-3-Clause and Zlib")},
      {QStringLiteral("libpng"), QStringLiteral("libpng License")},
      {QStringLiteral("zlib"), QStringLiteral("Zlib")},
      {QStringLiteral("astcenc"), QStringLiteral("Apache-2.0")},
  };
}

AboutWindow::AboutWindow(QWidget* owner, UserPrompts& prompts) : QDialog(owner) {
  setObjectName("AboutWindow");
  setProperty("windowNumber", 8);
  setWindowTitle(UiText("About", "Title"));
  // Only the title, system menu and close box are asked for, so the title bar shows no minimize or
  // maximize button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);

  auto* banner = Placed(new QLabel(this), "Banner", 358, QRect(0, 0, 360, 40));
  // Rendered at this widget's device pixel ratio, so the banner stays sharp on scaled displays.
  banner->setPixmap(Banner(devicePixelRatioF()));

  QFrame* frame = Placed(new QFrame(this), "Frame", 362, QRect(0, 40, 360, 150));
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);

  Placed(TextLine(this, ToQt(TitleText()), Qt::AlignHCenter), "TitleLine", 360,
         QRect(20, 50, 320, 20));
  Placed(TextLine(this, ToQt(kBannerNotice), Qt::AlignHCenter), "NoticeLine", 361,
         QRect(20, 70, 320, 20));
  Placed(TextLine(this, UiText("About", "Website"), Qt::AlignLeft), "WebLabel", 363,
         QRect(80, 100, 60, 20));
  Placed(TextLine(this, UiText("About", "Email"), Qt::AlignLeft), "MailLabel", 364,
         QRect(80, 120, 50, 20));

  const QString web_address = ToQt(kVendorWebAddress);
  const QString mail_address = ToQt(kVendorSupportAddress);
  QLabel* web = Placed(Link(this, web_address, web_address), "WebLink", 365,
                       QRect(kLinkX, 100, kMinimumLinkWidth, 20));
  QLabel* mail = Placed(Link(this, mail_address, "mailto:" + mail_address), "MailLink", 366,
                        QRect(kLinkX, 120, kMinimumLinkWidth, 20));
  // Both lambdas hold prompts by reference, so the UserPrompts object has to outlive the dialog.
  for (QLabel* link : {web, mail}) {
    connect(link, &QLabel::linkActivated, this,
            [&prompts](const QString& target) { prompts.OpenDocument(target); });
  }
  // The addresses are shown whole: in a font wider than the window was drawn for, the links
  // grow to the right and the window with them.
  const int link_width =
      std::max({kMinimumLinkWidth, web->sizeHint().width(), mail->sizeHint().width()});
  // At the minimum link width, 140 + 215 + 5 = 360 keeps the drawn width; a link hint of 250 gives
  // 140 + 250 + 5 = 395.
  const int width = std::max(360, kLinkX + link_width + 5);
  web->resize(link_width, web->height());
  mail->resize(link_width, mail->height());
  frame->resize(width, frame->height());
  // The banner keeps its own width and is centred: at width 395 it moves to x = (395 − 360) / 2 =
  // 17.
  banner->move((width - banner->width()) / 2, 0);
  // Both lines are found by the object names given above and keep a 20-pixel margin on each side.
  for (QLabel* line : {findChild<QLabel*>("TitleLine"), findChild<QLabel*>("NoticeLine")}) {
    line->resize(width - 40, line->height());
  }

  // What the program is built on, and under which licences.
  auto* libraries_label = Placed(TextLine(this, UiText("About", "Libraries"), Qt::AlignLeft),
                                 "LibrariesLabel", 367, QRect(10, 196, width - 20, 20));
  auto* libraries =
      Placed(new QTreeWidget(this), "LibraryList", 368, QRect(10, 216, width - 20, 112));
  libraries->setColumnCount(2);
  libraries->setHeaderLabels({UiText("About", "Library"), UiText("About", "Licence")});
  libraries->setRootIsDecorated(false);
  libraries->setSelectionMode(QAbstractItemView::NoSelection);
  // The label text without its colon becomes the list's accessible name.
  libraries->setAccessibleName(WithoutColon(libraries_label->text()));
  libraries_label->setBuddy(libraries);
  for (const LibraryNotice& library : LibraryNotices()) {
    auto* row = new QTreeWidgetItem(libraries, {library.name, library.licence});
    // A narrow licence column may cut the text, so the tooltip shows it whole.
    row->setToolTip(1, library.licence);
  }
  libraries->resizeColumnToContents(0);
  // Every library in view at once, whatever the font.
  const int rows_height = libraries->sizeHintForRow(0) * libraries->topLevelItemCount();
  libraries->resize(libraries->width(), rows_height + libraries->header()->sizeHint().height() +
                                            2 * libraries->frameWidth());

  // Placing the bottom edge 47 below the list's last pixel row leaves room for the OK button at
  // height − 40, 25 pixels high.
  const int height = libraries->geometry().bottom() + 47;
  setFixedSize(width, height);
  auto* ok = Placed(new QPushButton(UiText("Dialog", "OK"), this), "OkButton", 370,
                    QRect((width - 80) / 2, height - 40, 80, 25));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Focus starts on OK rather than on a link.
  ok->setFocus();
}

void ShowAbout(QWidget* owner, UserPrompts& prompts) {
  // The dialog lives on the stack: exec blocks in its own event loop, and the window is destroyed
  // on return.
  AboutWindow window(owner, prompts);
  window.exec();
  // A null owner is skipped.
  if (owner != nullptr) owner->activateWindow();
}

}  // namespace tavrosine
