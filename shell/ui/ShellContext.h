#pragma once
// What the main window lends to a function dialog: the five connections
// with their general-purpose queries, the global settings, the UserPort of
// the window program, the program folder and the menu buttons' captions.

#include "Databases.h"
#include "Settings.h"
#include "UserPort.h"

#include <QMap>
#include <QString>

namespace brindler {

struct ShellContext {
    Databases &databases;
    const Settings &settings;
    UserPort &userPort;
    QString programFolder;
    // Visibility key ("1.", "91.") to the caption its menu button shows.
    QMap<QString, QString> menuCaptions;

    QString captionOf(const QString &key) const { return menuCaptions.value(key); }
};

} // namespace brindler
