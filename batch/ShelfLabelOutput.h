#pragma once
// Where brindler-batch writes shelf labels (--pdf FILE or --png FILE), for
// the labels of a selection and of a price run alike.

#include "BatchCommand.h"
#include "ShelfLabels.h"

namespace brindler::batch
{

struct LabelOutput {
    bool pdf = true;
    QString path;
};

void addLabelOutputOptions(QCommandLineParser &parser);
// Throws UsageError unless exactly one of the two names a file.
LabelOutput labelOutput(const QCommandLineParser &parser, const QString &command);
// Writes the labels and prints the files written; no labels is an error.
int writeShelfLabels(CommandContext &context, const pricing::ShelfLabelSelection &selection, const LabelOutput &output);

} // namespace brindler::batch
