/*
 * A framed pane that shows a texture picture above its header facts, decoded by a PreviewLoader on
 * another thread. ShowTexture and SetChoices store the path and the choices, then call Request.
 * Request passes the label's size in device pixels to the loader. The loader hands each wanted
 * result to Present, which drops results for a path no longer shown, fills the facts text and sets
 * either the picture or an error text. Resizes restart a single-shot timer, so only the size
 * reached at the end of a drag is requested.
 */
#include "ui/preview_pane.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/ui_text.h"

namespace tavrosine {
namespace {

// Each resize restarts this countdown, so a decode is asked for only after 150 ms without a
// further resize.
constexpr int kResizeSettleMilliseconds = 150;

// Transparent parts of a texture show over the usual grey checks.
QPixmap OverChecks(const QImage& image) {
  QPixmap checks(16, 16);
  checks.fill(QColor(0xCC, 0xCC, 0xCC));
  {
    QPainter painter(&checks);
    // A light 16×16 tile with two dark 8×8 squares on one diagonal; used as a brush, it tiles into
    // a checkerboard.
    painter.fillRect(0, 0, 8, 8, QColor(0x99, 0x99, 0x99));
    painter.fillRect(8, 8, 8, 8, QColor(0x99, 0x99, 0x99));
  }
  QPixmap shown(image.size());
  QPainter painter(&shown);
  // The checks cover the whole pixmap before the image is drawn over them, so its transparent
  // pixels show checks.
  painter.fillRect(shown.rect(), QBrush(checks));
  painter.drawImage(0, 0, image);
  return shown;
}

}  // namespace

PreviewPane::PreviewPane(QWidget* parent)
    : QFrame(parent),
      picture_(new QLabel(this)),
      facts_(new QLabel(this)),
      resize_settle_(new QTimer(this)),
      loader_([this](const TexturePreview& preview) { Present(preview); }) {
  setObjectName("PreviewPane");
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAccessibleName(UiText("Preview", "Title"));
  picture_->setObjectName("PreviewPicture");
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumSize(64, 64);
  // The Ignored policy keeps a large pixmap from growing the pane; the pane's size decides the
  // picture's size.
  picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  picture_->setWordWrap(true);
  facts_->setObjectName("PreviewFacts");
  facts_->setWordWrap(true);
  facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  facts_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture_, 1);
  layout->addWidget(facts_, 0);
  // A new size asks for a new picture once the user has stopped dragging the border.
  resize_settle_->setSingleShot(true);
  resize_settle_->setInterval(kResizeSettleMilliseconds);
  connect(resize_settle_, &QTimer::timeout, this, [this] { Request(); });
  ShowTexture({});
}

QString PreviewPane::FactsText() const { return facts_->text(); }

void PreviewPane::ShowTexture(const QString& path) {
  // Reselecting the same texture does nothing, but an empty path always goes through so the pane
  // is reset.
  if (path == path_ && !path.isEmpty()) return;
  path_ = path;
  // The old picture is dropped at once, so Picture() stays null until the new result arrives.
  picture_image_ = QImage();
  picture_->setPixmap(QPixmap());
  if (path.isEmpty()) {
    // Cancelling keeps a decode still running for the previous texture from being presented later.
    loader_.Cancel();
    picture_->setText(UiText("Preview", "Nothing"));
    facts_->clear();
    return;
  }
  picture_->setText(UiText("Preview", "Loading"));
  facts_->clear();
  Request();
}

void PreviewPane::SetChoices(const DdsChoices& choices) {
  choices_ = choices;
  Request();
}

void PreviewPane::Request() {
  if (path_.isEmpty() || !isVisible()) return;
  // Logical size times the pixel ratio: a 300×200 label at ratio 2 asks for 600×400.
  const QSize fit = picture_->contentsRect().size() * picture_->devicePixelRatioF();
  loader_.Request(FromQt(path_), fit, choices_);
}

void PreviewPane::Present(const TexturePreview& preview) {
  // A result for another path is ignored even if the loader lets it through.
  if (ToQt(preview.path) != path_) return;
  const TextureFacts& facts = preview.facts;
  QStringList lines;
  if (facts.Readable()) {
    lines << UiText("Preview", "Format", facts.format)
          << UiText("Preview", "Size", std::to_string(facts.width), std::to_string(facts.height))
          << UiText("Preview", "Mips", std::to_string(facts.mip_levels))
          << UiText("Preview", "Layers", std::to_string(facts.layers))
          << UiText("Preview", "Alpha", FromQt(UiText("Preview", facts.alpha ? "Yes" : "No")));
  }
  // When the header is unreadable the list stays empty and the facts label is cleared.
  facts_->setText(lines.join('\n'));
  // This is stored even when null, so Picture() reports that nothing is on screen.
  picture_image_ = preview.image;
  if (preview.image.isNull()) {
    picture_->setPixmap(QPixmap());
    picture_->setText(UiText("Preview", "Cannot Show", preview.error));
    return;
  }
  QPixmap shown = facts.alpha ? OverChecks(preview.image) : QPixmap::fromImage(preview.image);
  // At ratio 2 the 600×400 image fills 300×200 logical pixels, one image pixel per device pixel.
  shown.setDevicePixelRatio(picture_->devicePixelRatioF());
  picture_->setPixmap(shown);
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // With no texture shown there is nothing to redecode; start() restarts a timer that is already
  // running.
  if (!path_.isEmpty()) resize_settle_->start();
}

}  // namespace tavrosine
