#pragma once

#include <QString>

namespace veltro {

// Where the program keeps its files (the settings file, the Base folder, the export and the
// page being downloaded), decided once at start-up. Beside the program file when that folder
// lets us write, as a portable copy in a folder of its own always has; otherwise, as for a
// copy installed into a system folder, the user's data folder
// (QStandardPaths::AppDataLocation), which is made if missing. Returns the folder with a
// trailing '/'.
QString filesFolder(const QString& programFolder);

// True when a file can be created, and removed again, in the folder. This is asked of the
// system by writing, not read from the permission bits, which say nothing about the
// superuser, read-only mounts or immutable folders.
bool isWritableFolder(const QString& folder);

} // namespace veltro
