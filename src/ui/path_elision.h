#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

namespace tavrosine {

// A path as it fits in `width` pixels: whole when it fits; otherwise the folders give way
// in their middle ("/home/ann/…/rock_diffuse.dds"), keeping as much of their start as fits
// and the file name whole; a file name too long by itself loses its middle.
QString ElideFolders(const QString& path, const QFontMetrics& metrics, int width);

// Shows the paths of column `column` with ElideFolders; the item keeps its whole path.
class PathColumnDelegate : public QStyledItemDelegate {
 public:
  PathColumnDelegate(int column, QObject* parent);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  int column_;
};

}  // namespace tavrosine
