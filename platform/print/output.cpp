// File printouts: one file per document, named after it, replaced only on the operator's word.
#include "platform/print/output.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include "platform/dialogs.h"
#include "platform/printer.h"

namespace platform {

namespace {

std::function<void(const QString&)>& Notice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}

bool WritesFiles()
{
    return Printer().outputFormat() == QPrinter::PdfFormat;
}

// The folder of the last printout, or the working folder before any.
QDir Folder()
{
    const QString last = Printer().outputFileName();
    return last.isEmpty() ? QDir::current() : QFileInfo(last).absoluteDir();
}

}  // namespace

QString OutputFile()
{
    return WritesFiles() ? Printer().outputFileName() : QString();
}

QString FileNameFor(const QString& document)
{
    QString name;
    for (const QChar c : document)
        name += c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar(u'-') : c;
    while (!name.isEmpty() && (name.front().isSpace() || name.front() == u'.'))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back().isSpace() || name.back() == u'.'))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Velmora") : name;
}

void OfferFileFor(const QString& document)
{
    if (WritesFiles())
        Printer().setOutputFileName(Folder().absoluteFilePath(FileNameFor(document) + QStringLiteral(".pdf")));
}

bool NameFileFor(const QString& document)
{
    if (!WritesFiles())
        return true;
    const QString path = Folder().absoluteFilePath(FileNameFor(document) + QStringLiteral(".pdf"));
    if (QFileInfo::exists(path)
        && MessageDlg(QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(QFileInfo(path).fileName()),
                      mtWarning, mbYes | mbNo)
               != mrYes)
        return false;
    Printer().setOutputFileName(path);
    return true;
}

void SetPrintedNotice(std::function<void(const QString&)> notice)
{
    Notice() = std::move(notice);
}

void NotifyPrinted()
{
    const QString file = OutputFile();
    if (!file.isEmpty() && Notice())
        Notice()(QStringLiteral("Imprimé dans ") + QDir::toNativeSeparators(file));
}

void OfferPdfFile()
{
    QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("Velmora.pdf")));
}

}  // namespace platform
