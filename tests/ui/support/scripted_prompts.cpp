/*
 * Plays back the scripted prompts. File and folder dialogs record the start they were given and
 * return the scripted result. Yes/no questions of both kinds are logged and then answered from one
 * shared queue. Information, warning and error messages are only logged.
 */
#include "support/scripted_prompts.h"

namespace tavrosine {

QStringList ScriptedPrompts::OpenFiles(QWidget*, const QString&, const QString& start,
                                       const QString&) {
  last_start = start;
  // Each call consumes one scripted list from the queue. Once the queue is empty, every further
  // call returns an empty list.
  if (files_to_open.empty()) return {};
  QStringList files = files_to_open.front();
  files_to_open.pop_front();
  return files;
}

QString ScriptedPrompts::OpenFile(QWidget*, const QString&, const QString& start, const QString&) {
  last_start = start;
  // Returns the same scripted path on every call, unlike OpenFiles.
  return file_to_open;
}

QString ScriptedPrompts::SaveFile(QWidget*, const QString&, const QString& start, const QString&) {
  last_start = start;
  return file_to_save;
}

QString ScriptedPrompts::ChooseFolder(QWidget*, const QString&, const QString& start) {
  last_start = start;
  return folder_to_choose;
}

bool ScriptedPrompts::AskYesNo(QWidget*, const QString& title, const QString& text) {
  // The question is recorded before it is answered, so a test can check its wording even after the
  // answers have run out.
  questions.push_back({title, text, false});
  return NextAnswer();
}

bool ScriptedPrompts::AskQuestion(QWidget*, const QString& title, const QString& text) {
  questions.push_back({title, text, true});
  return NextAnswer();
}

bool ScriptedPrompts::NextAnswer() {
  // An empty answer queue answers No (false) instead of failing.
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedPrompts::ShowInformation(QWidget*, const QString& title, const QString& text) {
  informations.push_back({title, text});
}

void ScriptedPrompts::ShowWarning(QWidget*, const QString& title, const QString& text) {
  warnings.push_back({title, text});
}

void ScriptedPrompts::ShowError(QWidget*, const QString& title, const QString& text) {
  errors.push_back({title, text});
}

}  // namespace tavrosine
