/*
 * Checks a shelf label selection, builds its report and opens it in the preview. Every refusal is
 * shown through the port instead of being thrown.
 */
#include "ShelfLabelPreview.h"

#include "PricePresetTexts.h"
#include "ReportFolder.h"
#include "ReportWindows.h"
#include "Settings.h"
#include "ShelfLabelTexts.h"
#include "Sql.h"
#include "UserPort.h"

namespace brindler::pricing
{

bool previewShelfLabels(Databases &databases, const Settings &settings, UserPort &port,
                        const ShelfLabelSelection &selection, QWidget *parent)
{
    if (selection.level.trimmed().isEmpty()) {
        port.message(MessageKind::Error, texts::presetNoPriceLevel());
        return false;
    }
    QString problem;
    report::Report labels;
    try {
        labels = shelfLabelReport(databases, settings, selection, &problem);
    } catch (const DatabaseError &error) {
        port.message(MessageKind::Error, error.message());
        return false;
    }
    // This check comes before the problem text, so a selection without labels reports only that.
    if (labels.data().rowCount() == 0) {
        port.message(MessageKind::Information, texts::noShelfLabels(selection.level));
        return false;
    }
    if (!problem.isEmpty())
        port.message(MessageKind::Information, problem);
    // The preview takes its default printer and report folder from settings.
    report::previewReport(labels, {settings.DefaultPrinter, handheld::reportFolder(settings)}, parent);
    return true;
}

} // namespace brindler::pricing
