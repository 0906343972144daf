#pragma once
// Paints laid-out pages on a device: a PDF writer, an image, or (through
// the report UI) a printer and the print preview.

#include "Report.h"

#include <QStringList>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace brindler::report {

// One page on a painter whose origin is the paper's top-left corner;
// `device` gives the resolution that turns millimetres into dots.
void paintPage(QPainter &painter, const QPaintDevice &device, const RenderedPage &page);

// Told after each page painted: how many of how many (a window showing
// the progress of 1,400 pages).
using PagePainted = std::function<void(int painted, int total)>;

// Every page of `range` in order on a paged device (a new page between
// pages). The device's page layout is set to the report's paper with no
// margins beyond the layout's own.
void paintPages(QPagedPaintDevice &device, const PageSetup &setup, const std::vector<RenderedPage> &pages,
                PageRange range = {}, const PagePainted &pagePainted = {});

} // namespace brindler::report
