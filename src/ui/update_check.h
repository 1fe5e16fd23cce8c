#pragma once

#include <optional>

class QWidget;

namespace tavrosine {

struct ConversionSettings;
class UserPrompts;

// Days between automatic checks for an "Update Range" code: 0 → 1, 1 → 7, 2 → 30, 3 → 90,
// 4 → 180, 5 → none (never), any other code → 30.
std::optional<int> UpdateIntervalDays(int range_code);

// Asks the vendor's server for the newest version number and tells the user what came of
// it: a connection problem, no update, or a newer version whose product page the user may
// open. Blocks up to about ten seconds while the windows stay painted.
void CheckForUpdates(QWidget* parent, UserPrompts& prompts);

// "Do you want to check for updates?": true for Yes.
bool AskCheckForUpdates(QWidget* parent, UserPrompts& prompts);

// The check at start: once the interval of "Update Range" has passed since "Update Date",
// offers a check; whatever the answer, "Update Date" becomes now, so the offer waits for the
// next interval.
void AutoCheckForUpdates(QWidget* parent, ConversionSettings& settings, UserPrompts& prompts);

}  // namespace tavrosine
