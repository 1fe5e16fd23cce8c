#pragma once

#include <QFrame>
#include <QString>

#include "ui/texture_preview.h"

class QLabel;
class QTimer;

namespace tavrosine {

// The main window's preview: the selected texture as large as the pane allows, decoded off
// the user-interface thread, and below it what its header says (format, size, mip levels,
// layers, alpha), or why it cannot be shown.
class PreviewPane : public QFrame {
 public:
  explicit PreviewPane(QWidget* parent);

  // The texture to show; "" shows the hint to select one.
  void ShowTexture(const QString& path);
  // The texture choices of the conversion (alpha, level, layer, HDR…), so the preview shows
  // what the JPEG will; the texture on show is decoded again with them.
  void SetChoices(const DdsChoices& choices);
  QString ShownPath() const { return path_; }
  // The picture on screen, null while none is; the text below it.
  QImage Picture() const { return picture_image_; }
  QString FactsText() const;
  const PreviewLoader& Loader() const { return loader_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Request();
  void Present(const TexturePreview& preview);

  QLabel* picture_;
  QLabel* facts_;
  QTimer* resize_settle_;
  QString path_;
  DdsChoices choices_;
  QImage picture_image_;
  PreviewLoader loader_;
};

}  // namespace tavrosine
