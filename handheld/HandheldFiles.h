#pragma once
// Handheld data files: one dBase table per store, shelf and document,
// named store + "#" + shelf + "." + type ("001#A1.#dt"), kept in the
// destination directory beside Template.dbf, of which every new file is a
// byte copy.

#include <QString>
#include <QStringList>
#include <array>

namespace brindler::handheld {

// The documents, in the order of the file list's "Document" choice.
enum class Document { StockTake, StockReceive, SalesOrder, StockTransfer, StockReturn, DeliveryOrder };
inline constexpr std::array<Document, 6> AllDocuments{Document::StockTake,     Document::StockReceive,
                                                      Document::SalesOrder,    Document::StockTransfer,
                                                      Document::StockReturn,   Document::DeliveryOrder};

// "PDA Palm" files are the ones this system writes and lists; the
// "Internal Transfer" names exist for the handheld's own use.
enum class FileFormat { PdaPalm, InternalTransfer };

QString documentName(Document document);                       // "Stock Take", ...
QString documentType(Document document, FileFormat format = FileFormat::PdaPalm);  // "#dt", "#tt", ...
inline const QString StockTakeType = QStringLiteral("#dt");

// The file name of a store's shelf: "001" + "#" + "A1" + "." + "#dt".
QString handheldFileName(const QString &store, const QString &shelf, const QString &type = StockTakeType);
// The shelf part of a file name: what follows store + "#" up to the last
// four characters (".#dt"); empty when the name does not go on with "#"
// after the store code.
QString shelfOfFileName(const QString &store, const QString &fileName);

// The file list's mask: store + "*." + type. A prefix match, so store 01
// also lists the files of store 010.
QString fileMask(const QString &store, const QString &type);
// The names in `directory` that match the mask, sorted by name.
QStringList listHandheldFiles(const QString &directory, const QString &store, const QString &type);

// directory + separator + name; an empty directory still gets the separator.
QString joinPath(const QString &directory, const QString &name);

// A new file from the destination directory's Template.dbf.
enum class NewFileOutcome { Created, NoShelf, Exists, NotCreated };
struct NewFile {
    NewFileOutcome outcome;
    QString fileName;
    QString path;
    // The message the outcome shows (empty for Created).
    QString message() const;
};
NewFile createHandheldFile(const QString &destinationDir, const QString &store, const QString &shelf);

} // namespace brindler::handheld
