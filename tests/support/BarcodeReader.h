#pragma once
// Reads printed barcodes back as a scanner would: zbar-tools' zbarimg, an
// independent decoder, run on rendered images.

#include <QStringList>

namespace brindler::test {

// Every symbol zbarimg finds in the images, sorted. A missing zbarimg
// fails the test: the set-up installs it.
QStringList decodedCodes(const QStringList &images);

} // namespace brindler::test
