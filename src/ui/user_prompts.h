#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tavrosine {

// Everything the desktop asks the user or hands to the desktop environment. The real one
// shows Qt's dialogs; tests put scripted answers in its place.
class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // Filters are "Description|*.a;*.b|Other (*.*)|*.*"; the first one is preselected.
  virtual QStringList OpenFiles(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter) = 0;
  virtual QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                           const QString& filter) = 0;
  virtual QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                           const QString& filter) = 0;
  // The chosen folder with a trailing separator, or "" when cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
  // Yes/No with the warning icon: questions about stopping or losing something.
  virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
  // Yes/No with the question icon: offers, such as checking for or fetching an update.
  virtual bool AskQuestion(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void ShowInformation(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void ShowWarning(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;
  // A file, web address or mail address, opened by the desktop's default handler.
  virtual void OpenDocument(const QString& target) = 0;
  // The desktop's colour and font choosers; none when cancelled. The font chooser offers no
  // underline or strike-out: the watermark's effect is a setting of its own.
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
  virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
};

// Qt's file, folder and message dialogs and the desktop's URL handlers.
class DialogPrompts : public UserPrompts {
 public:
  QStringList OpenFiles(QWidget* parent, const QString& title, const QString& start,
                        const QString& filter) override;
  QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                   const QString& filter) override;
  QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                   const QString& filter) override;
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
  bool AskQuestion(QWidget* parent, const QString& title, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& title, const QString& text) override;
  void ShowError(QWidget* parent, const QString& title, const QString& text) override;
  void OpenDocument(const QString& target) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
};

// "Text Files|*.txt;*.lst|All Files (*.*)|*.*" as Qt writes it:
// "Text Files (*.txt *.lst);;All Files (*)".
QString QtFileFilter(const QString& bar_separated);

}  // namespace tavrosine
