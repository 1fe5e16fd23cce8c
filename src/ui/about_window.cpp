#include "ui/about_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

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
  return widget;
}

QLabel* TextLine(QWidget* parent, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

// The link's own style fixes its colour: the palette's link colour follows the desktop theme.
QLabel* Link(QWidget* parent, const QString& text, const QString& target) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setText(QStringLiteral("<a href=\"%1\" style=\"color: #0000ff;\">%2</a>")
                     .arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  label->setOpenExternalLinks(false);
  return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* owner, UserPrompts& prompts) : QDialog(owner) {
  setObjectName("AboutWindow");
  setProperty("windowNumber", 8);
  setWindowTitle(UiText("About", "Title"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(360, 240);
  setModal(true);

  auto* banner = Placed(new QLabel(this), "Banner", 358, QRect(0, 0, 360, 40));
  banner->setPixmap(Banner(devicePixelRatioF()));

  auto* frame = Placed(new QFrame(this), "Frame", 362, QRect(0, 40, 360, 150));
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
  for (QLabel* link :
       {Placed(Link(this, web_address, web_address), "WebLink", 365, QRect(140, 100, 215, 20)),
        Placed(Link(this, mail_address, "mailto:" + mail_address), "MailLink", 366,
               QRect(140, 120, 215, 20))}) {
    connect(link, &QLabel::linkActivated, this,
            [&prompts](const QString& target) { prompts.OpenDocument(target); });
  }

  auto* ok = Placed(new QPushButton(UiText("Dialog", "OK"), this), "OkButton", 370,
                    QRect(140, 200, 80, 25));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
}

void ShowAbout(QWidget* owner, UserPrompts& prompts) {
  AboutWindow window(owner, prompts);
  window.exec();
  if (owner != nullptr) owner->activateWindow();
}

}  // namespace tavrosine
