#pragma once

#include <QString>

class OnDemandParts;

// Loads the module with the charts and the print dialog at their first use (see OnDemandParts).
// It is looked for beside the program (a build folder), then where the package installs it.
namespace OnDemandModule {

// The module's parts, loaded on the first call; null when it cannot be loaded.
OnDemandParts* parts();
// Why the module could not be loaded, for the user; empty when it was.
QString problem();

// Tests run from their own folder: they name the folder the module was built in. Returns the
// folder named before; the module is looked for again at the next use.
QString setFolderForTests(const QString& folder);

} // namespace OnDemandModule
