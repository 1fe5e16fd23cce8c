/*
 * Asks the server for the newest version and decides when to offer that check at start-up.
 * AutoCheckForUpdates turns "Update Range" into days and compares "Update Date" plus that span
 * with now. Only when that span has passed does it ask and run CheckForUpdates.
 */
#include "ui/update_check.h"

#include <QCursor>
#include <QGuiApplication>

#include "base/messages.h"
#include "base/vendor.h"
#include "platform/clock.h"
#include "services/version_fetch.h"
#include "settings/conversion_settings.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int kNeverRange = 5;

// Clicks are held back while the server is asked; the cursor says why.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  // The destructor pairs each override with one restore on every way out of the scope.
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

std::optional<int> UpdateIntervalDays(int range_code) {
  constexpr int kDays[] = {1, 7, 30, 90, 180};
  if (range_code == kNeverRange) return std::nullopt;
  // Code 3 gives 90 days; codes below 0 or above 5 give 30.
  if (range_code >= 0 && range_code < static_cast<int>(std::size(kDays))) return kDays[range_code];
  return 30;
}

void CheckForUpdates(QWidget* parent, UserPrompts& prompts) {
  std::string answer;
  {
    const WaitCursor waiting;
    answer = FetchVersionText(VersionFileUrl(), TitleText());
  }
  const int newest = VersionNumberOf(answer);
  // A version number of 0 counts as a failed or unreadable answer.
  if (newest == 0) {
    prompts.ShowError(parent, UiText("Msg", "Error"),
                      UiText("Msg", "Internet connection problems"));
  } else if (newest <= kVersionNumber) {
    prompts.ShowInformation(parent, UiText("Msg", "No Update"), UiText("Msg", "No Update Text"));
  } else if (prompts.AskQuestion(parent, UiText("Msg", "New Update"),
                                 UiText("Msg", "New Update Text"))) {
    prompts.OpenDocument(ToQt(kVendorProductPage));
  }
}

bool AskCheckForUpdates(QWidget* parent, UserPrompts& prompts) {
  return prompts.AskQuestion(parent, UiText("Msg", "Check for Updates"),
                             UiText("Msg", "Ask check for updates"));
}

void AutoCheckForUpdates(QWidget* parent, ConversionSettings& settings, UserPrompts& prompts) {
  const std::optional<int> days = UpdateIntervalDays(settings.update_range);
  if (!days) return;
  // The span is computed in 64 bits. With code 0 and a date of 1000, the offer comes once now
  // exceeds 87,400.
  if (settings.update_date + *days * kSecondsPerDay >= LocalNowSeconds()) return;
  if (AskCheckForUpdates(parent, prompts)) CheckForUpdates(parent, prompts);
  settings.update_date = LocalNowSeconds();
}

}  // namespace tavrosine
