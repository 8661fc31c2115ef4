#pragma once
// Printouts that go to a file: the PDF printer, the usual printer of a machine without one.
// Each document gets a file of its own, named after it, in the folder of the last printout (the
// working folder at first); an earlier printout is replaced only when the operator says so, and
// the operator is told where the file went.
#include <QString>
#include <functional>

namespace platform {

// The file the printer writes its documents to; empty when it prints on paper.
QString OutputFile();

// A document's name made fit for a file name: the characters no file name may hold become "-",
// blanks and dots at its ends go; "Velmora" when nothing is left.
QString FileNameFor(const QString& document);

// A printer that writes files is given "<document>.pdf" in the folder of its last file, so that
// a print dialog offers it.
void OfferFileFor(const QString& document);

// The same for a document that begins without a print dialog. A file of that name already there
// is replaced only when the operator answers yes; false when they keep it (nothing is to print).
bool NameFileFor(const QString& document);

// A finished printout that went to a file is announced here ("Imprimé dans " and the file); the
// main window shows it in its status bar. Nothing is announced for paper.
void SetPrintedNotice(std::function<void(const QString&)> notice);
void NotifyPrinted();

// A PDF printer without a file name (a fresh machine) is given "Velmora.pdf" in the working
// folder, so that a print dialog offers a file there and a job without a name writes it rather
// than failing.
void OfferPdfFile();

}  // namespace platform
