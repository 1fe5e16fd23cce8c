/*
 * Implements UserPrompts with Qt's standard dialogs and QDesktopServices. It also converts
 * bar-separated filter strings into Qt's filter syntax for the three file dialogs. Each method
 * makes one modal call and keeps no state between calls.
 */
#include "ui/user_prompts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

namespace tavrosine {

QString QtFileFilter(const QString& bar_separated) {
  // Parts pair up as description and patterns; a description with no patterns after it is dropped.
  const QStringList parts = bar_separated.split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    // A parenthesised tail is removed because the patterns are appended again below: "All Files
    // (*.*)" with "*.*" becomes "All Files (*)".
    description.remove(QRegularExpression(R"(\s*\([^)]*\)\s*$)"));
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // Only a pattern list of exactly "*.*" becomes "*"; "*.*;*.txt" becomes "*.* *.txt".
    if (patterns == "*.*") patterns = "*";
    filters << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return filters.join(";;");
}

QStringList DialogPrompts::OpenFiles(QWidget* parent, const QString& title, const QString& start,
                                     const QString& filter) {
  return QFileDialog::getOpenFileNames(parent, title, start, QtFileFilter(filter));
}

QString DialogPrompts::OpenFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, start, QtFileFilter(filter));
}

QString DialogPrompts::SaveFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter) {
  // Overwriting is asked about by the caller, with the product's own question.
  return QFileDialog::getSaveFileName(parent, title, start, QtFileFilter(filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString DialogPrompts::ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
  // Cancel gives "", which is returned without a separator.
  if (folder.isEmpty() || folder.endsWith(QDir::separator())) return folder;
  return folder + QDir::separator();
}

bool DialogPrompts::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
  // The default button is No, so pressing Enter does not confirm losing something; AskQuestion
  // defaults to Yes.
  return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

bool DialogPrompts::AskQuestion(QWidget* parent, const QString& title, const QString& text) {
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

void DialogPrompts::ShowInformation(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void DialogPrompts::ShowWarning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

void DialogPrompts::ShowError(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::critical(parent, title, text);
}

void DialogPrompts::OpenDocument(const QString& target) {
  // Text that contains a colon but is not an absolute path, such as "mailto:…", is treated as a
  // URL; "/tmp/a" opens as a local file.
  const QUrl url = target.contains(':') && !QDir::isAbsolutePath(target)
                       ? QUrl(target)
                       : QUrl::fromLocalFile(target);
  QDesktopServices::openUrl(url);
}

std::optional<QColor> DialogPrompts::ChooseColor(QWidget* parent, const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // Qt's colour dialog returns an invalid colour when cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QFont> DialogPrompts::ChooseFont(QWidget* parent, const QFont& initial) {
  QFontDialog dialog(initial, parent);
  // Only the non-native dialog is built from Qt widgets, which findChildren can reach and hide.
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  // Watermarks draw neither underline nor strike-out, so the chooser does not offer them:
  // the check boxes and the group that holds them are hidden.
  for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
    effect->hide();
    // The group box holding the effects is hidden too, but never the dialog itself when a box sits
    // on it directly.
    if (effect->parentWidget() != &dialog) effect->parentWidget()->hide();
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace tavrosine
