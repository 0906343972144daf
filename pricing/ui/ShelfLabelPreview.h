#pragma once
// The shelf labels of a selection in the print preview window, for the
// price windows to open after a run.

#include "ShelfLabels.h"

class QWidget;

namespace brindler
{
class Databases;
class UserPort;
struct Settings;
} // namespace brindler

namespace brindler::pricing
{

// Reads the labels and shows them in the preview (print and print to file
// from there). Without a level, without labels, or when the database
// refuses, `port` shows why and no window opens; a layout file that
// cannot be used is named before the built-in layout shows. Returns
// whether the preview was shown.
bool previewShelfLabels(Databases &databases, const Settings &settings, UserPort &port,
                        const ShelfLabelSelection &selection, QWidget *parent);

} // namespace brindler::pricing
