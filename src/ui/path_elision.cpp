#include "ui/path_elision.h"

#include <QApplication>
#include <QStyle>

namespace tavrosine {

QString ElideFolders(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf('/');
  const QString name = path.mid(slash + 1);
  const QString gap = QStringLiteral("…/");
  if (slash < 0 || metrics.horizontalAdvance(gap + name) > width) {
    return metrics.elidedText(name, Qt::ElideMiddle, width);
  }
  // The longest start of the folders that still leaves room for the gap and the name.
  qsizetype low = 0, high = slash;
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (metrics.horizontalAdvance(path.left(mid) + gap + name) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return path.left(low) + gap + name;
}

PathColumnDelegate::PathColumnDelegate(int column, QObject* parent)
    : QStyledItemDelegate(parent), column_(column) {}

void PathColumnDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.column() != column_ || option->text.isEmpty()) return;
  // The room the style leaves for the text: the cell less its margins and any picture.
  const QStyle* style = option->widget != nullptr ? option->widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
  int room = option->rect.width() - 2 * margin;
  if (option->features & QStyleOptionViewItem::HasDecoration) {
    room -= option->decorationSize.width() + 2 * margin;
  }
  option->text = ElideFolders(option->text, option->fontMetrics, room);
}

}  // namespace tavrosine
