#pragma once

#include <QIcon>
#include <QString>

namespace tavrosine {

// The id of the program's desktop entry (without ".desktop"): docks and Wayland compositors
// match windows to the entry, and so to its name and icon, by it.
QString DesktopEntryId();

// The program's own icon, drawn from the same picture the package installs for the entry.
QIcon ApplicationIcon();

// Names the running application after its desktop entry and gives every window its icon.
// Called once the QApplication exists, before any window is shown.
void SetApplicationIdentity();

}  // namespace tavrosine
