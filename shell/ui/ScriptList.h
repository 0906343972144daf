#pragma once
// The update-script list of the Level 1 page, filled from Brindle.ini
// [LEVEL_1]: RECORD_COUNT captions, from script 1 on, all unticked.

#include <QString>

class QListWidget;

namespace brindler {

class FunctionRegistry;

// Throws ConversionError when RECORD_COUNT is not a whole number.
void fillScriptList(QListWidget &list, const QString &programFolder);

// Installs fillScriptList as the main window's FillScriptList action.
void registerScriptListFill(FunctionRegistry &registry);

} // namespace brindler
