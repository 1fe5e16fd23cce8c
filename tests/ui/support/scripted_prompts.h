#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/user_prompts.h"

namespace tavrosine {

// Answers the desktop's questions from a script and records what it asked and showed.
class ScriptedPrompts : public UserPrompts {
 public:
  struct Shown {
    QString title;
    QString text;
    bool question_icon = false;  // asked with AskQuestion rather than AskYesNo
  };

  std::deque<QStringList> files_to_open;  // one entry per OpenFiles call
  QString file_to_open;
  QString file_to_save;
  QString folder_to_choose;
  std::deque<bool> answers;  // Yes/No questions of both kinds; No when the script has run out

  std::vector<Shown> informations;
  std::vector<Shown> warnings;
  std::vector<Shown> errors;
  std::vector<Shown> questions;
  QStringList opened_documents;
  QString last_start;                     // the start file or folder the last dialog was given
  std::optional<QColor> color_to_choose;  // none: the chooser is cancelled
  std::optional<QFont> font_to_choose;
  QColor color_chooser_start;
  QFont font_chooser_start;

  QStringList OpenFiles(QWidget*, const QString&, const QString& start, const QString&) override;
  QString OpenFile(QWidget*, const QString&, const QString& start, const QString&) override;
  QString SaveFile(QWidget*, const QString&, const QString& start, const QString&) override;
  QString ChooseFolder(QWidget*, const QString&, const QString& start) override;
  bool AskYesNo(QWidget*, const QString& title, const QString& text) override;
  bool AskQuestion(QWidget*, const QString& title, const QString& text) override;
  void ShowInformation(QWidget*, const QString& title, const QString& text) override;
  void ShowWarning(QWidget*, const QString& title, const QString& text) override;
  void ShowError(QWidget*, const QString& title, const QString& text) override;
  void OpenDocument(const QString& target) override { opened_documents << target; }
  std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
    color_chooser_start = initial;
    return color_to_choose;
  }
  std::optional<QFont> ChooseFont(QWidget*, const QFont& initial) override {
    font_chooser_start = initial;
    return font_to_choose;
  }

 private:
  bool NextAnswer();
};

}  // namespace tavrosine
