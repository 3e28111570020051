// Keeping the driver manager's installer library loaded.
#pragma once

namespace brevantor::odbc {

// unixODBC loads its installer library (libodbcinst) whenever a driver
// reads a data source's settings and unloads it when the driver goes,
// losing what that library had cached: about 4 KB at every open of the
// SQLite driver through a data source, when no other connection keeps the
// driver loaded. Loading it once for the life of the process keeps one
// cache that every open reuses. Nothing to do on Windows, where the
// installer library stays loaded with the driver manager.
void KeepInstallerLoaded();

}  // namespace brevantor::odbc
