/*
 * Puts the programs' modal questions on real Qt dialogs: a QtDialogs object implements
 * DialogService, and Dialogs() hands out either it or a service installed with SetDialogs. Message
 * boxes build their buttons from a mask, using one table of texts, roles and results. File dialogs
 * turn the pipe-separated filters into Qt's form and answer the chosen path, or an empty text.
 * Print dialogs work on the printer that Printer() returns. The free functions at the end pass
 * each call to whichever service Dialogs() answers at that moment.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include "platform/print/canvas.h"
#include "platform/printer.h"

namespace platform {

namespace {

// One row per MsgDlgBtn bit: the French label shown, the ModalResult answered when the button is
// clicked, and the role by which QMessageBox places it.
struct ButtonKind {
    MsgDlgBtn button;
    ModalResult result;
    const char* text;
    QMessageBox::ButtonRole role;
};

// Buttons are added in this table's order for every bit set in the mask, so mbYes|mbNo|mbCancel
// gives Oui, Non and Annuler; a bit absent from the table adds nothing.
const ButtonKind kButtons[] = {
    {mbYes, mrYes, "Oui", QMessageBox::YesRole},
    {mbNo, mrNo, "Non", QMessageBox::NoRole},
    {mbOK, mrOk, "OK", QMessageBox::AcceptRole},
    {mbCancel, mrCancel, "Annuler", QMessageBox::RejectRole},
    {mbAbort, mrAbort, "Abandonner", QMessageBox::RejectRole},
    {mbRetry, mrRetry, "Réessayer", QMessageBox::AcceptRole},
    {mbIgnore, mrIgnore, "Ignorer", QMessageBox::AcceptRole},
};

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

// "Text (*.a;*.b)|*.a;*.b|Other|*.x" -> "Text (*.a *.b);;Other (*.x)"
QString QtFilter(const QString& filter)
{
    // Parts go in pairs, description then patterns, and a last part left without a partner is
    // dropped. A description that already ends with its patterns in parentheses is kept as it is:
    // "Other" with "*.x" becomes "Other (*.x)", while "Clients (*.txt)" with "*.txt" stays
    // unchanged.
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        QString description = parts[i].trimmed();
        if (!description.endsWith(QStringLiteral("(%1)").arg(patterns)))
            description += QStringLiteral(" (%1)").arg(patterns);
        out << description;
    }
    return out.join(QStringLiteral(";;"));
}

// The extension of a filter's first pattern ("*.csv" gives "csv"); empty for a pattern that
// names no single extension ("*.*", "*").
QString FilterExtension(const QString& qtFilter)
{
    // lastIndexOf finds the patterns' parenthesis even when the description has one of its own:
    // "Tableur (*.csv *.txt)" gives "*.csv *.txt", whose first pattern "*.csv" gives "csv". A
    // filter without a parenthesis is read as patterns alone.
    const int open = int(qtFilter.lastIndexOf(u'('));
    const QString patterns = open >= 0 ? qtFilter.mid(open + 1).chopped(1) : qtFilter;
    const QString first = patterns.section(u' ', 0, 0);
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString ext = first.mid(2);
    // An extension holding a wildcard, as in "*.c*", names no single type and answers empty.
    return ext.contains(u'*') || ext.contains(u'?') ? QString() : ext;
}

void PrepareSave(QFileDialog& dialog, const QString& fileName)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask themselves before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The name given is preselected in the name field; an empty one leaves that field as the
    // dialog has it.
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}

// The path a file dialog was closed with, or an empty text when cancelled.
QString Chosen(QFileDialog& dialog)
{
    // An accepted dialog with no selected file counts as cancelled, so callers only test for an
    // empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

class QtDialogs : public DialogService {
public:
    int messageDlg(const QString& text, MsgDlgType type, int buttons) override
    {
        // Indexed by MsgDlgType, so the order must follow the enum. captions has no entry for
        // mtCustom, which takes the application's title instead; the test before reading captions
        // keeps it from being read for that type.
        static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information,
                                                  QMessageBox::Question, QMessageBox::NoIcon};
        static const char* const captions[] = {"Avertissement", "Erreur", "Information", "Confirmation"};
        QMessageBox box(QApplication::activeWindow());
        box.setIcon(icons[type]);
        box.setWindowTitle(type == mtCustom ? ApplicationTitle() : QString::fromUtf8(captions[type]));
        box.setText(text);
        // Each button added is mapped to its result; when the box closes on a button not in the
        // map, or on none, value() answers mrCancel.
        QHash<QAbstractButton*, ModalResult> results;
        for (const auto& kind : kButtons)
            if (buttons & kind.button)
                results.insert(box.addButton(QString::fromUtf8(kind.text), kind.role), kind.result);
        box.exec();
        return results.value(box.clickedButton(), mrCancel);
    }

    void showMessage(const QString& text) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(ApplicationTitle());
        box.setText(text);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
    }

    QString inputBox(const QString& caption, const QString& prompt, const QString& def) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(def);
        // The button texts are set here in French, as in the message boxes, rather than left to
        // the dialog's defaults.
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Annuler"));
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : def;
    }

    QString openFile(const QString& filter, const QString& fileName, const QString& title,
                     const QString& defaultExt) override
    {
        QFileDialog dialog(QApplication::activeWindow(), title, fileName, QtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(defaultExt);
        return Chosen(dialog);
    }

    QString saveFile(const QString& filter, const QString& fileName, const QString& title,
                     const QString& defaultExt) override
    {
        // Unlike openFile, the name is not passed as the starting place; PrepareSave selects it in
        // the name field.
        QFileDialog dialog(QApplication::activeWindow(), title, QString(), QtFilter(filter));
        PrepareSave(dialog, fileName);
        dialog.setDefaultSuffix(defaultExt);
        return Chosen(dialog);
    }

    QString saveFileOfType(const QString& filter, const QString& fileName, int& filterIndex) override
    {
        QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), QtFilter(filter));
        PrepareSave(dialog, fileName);
        // filterIndex counts in the dialog's own list of filters, in Qt's form; an index outside
        // it leaves whichever filter the dialog selects by itself.
        const QStringList types = dialog.nameFilters();
        if (filterIndex >= 0 && filterIndex < types.size())
            dialog.selectNameFilter(types[filterIndex]);
        // The extension added to a bare name is the type's chosen, never the one offered first:
        // "Export" saved as CSV is "Export.csv", not "Export.txt" that the caller would then make
        // "Export.txt.csv".
        dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter()));
        // Switching type inside the dialog changes the extension a bare name gets, so that
        // extension always follows the filter on show.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& type) { dialog.setDefaultSuffix(FilterExtension(type)); });
        const QString path = Chosen(dialog);
        if (!path.isEmpty())
            filterIndex = std::max(0, int(types.indexOf(dialog.selectedNameFilter())));
        return path;
    }

    bool printerSetup() override
    {
        OfferPdfFile();
        QPrintDialog dialog(&Printer(), QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Configuration de l'impression"));
        // The set-up dialog offers no selection, page range or current page: it only sets up the
        // printer.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printDialog() override
    {
        OfferPdfFile();
        QPrintDialog dialog(&Printer(), QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Imprimer"));
        // A whole document prints, or a range of its pages.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printDialogFor(PrintRange& range) override
    {
        OfferPdfFile();
        QPrinter& printer = Printer();
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Imprimer"));
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // A document of no page (an empty list) still offers page 1: the dialog refuses a range
        // that ends before it starts.
        dialog.setMinMax(range.minPage, qMax(range.minPage, range.maxPage));
        // After the bounds: setting them offers the page entry again.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, range.pageEntry);
        // The range is reset before each showing, so a range chosen for an earlier job is not
        // carried into this one.
        printer.setPrintRange(QPrinter::AllPages);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Only an explicit page range gives page numbers back; all pages, preset above, answers 0
        // and 0.
        if (printer.printRange() == QPrinter::PageRange) {
            range.fromPage = printer.fromPage();
            range.toPage = printer.toPage();
        } else {
            range.fromPage = range.toPage = 0;
        }
        return true;
    }

    bool fontDialog(QFont& font) override
    {
        QFontDialog dialog(font, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Police"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // font is written only when OK was pressed; on cancel it keeps what the caller passed.
        font = dialog.selectedFont();
        return true;
    }

    // The programs' own dialogs simply run modally here; a test service overrides this to act on
    // their controls.
    int exec(QDialog* dialog) override { return dialog->exec(); }
};

// The service SetDialogs installed, not owned; null means the real Qt dialogs.
DialogService* installed = nullptr;

}  // namespace

DialogService& Dialogs()
{
    // Made on the first call and kept for the program's life, so going back with
    // SetDialogs(nullptr) needs nothing rebuilt.
    static QtDialogs real;
    return installed ? *installed : real;
}

void SetDialogs(DialogService* service)
{
    installed = service;
}

int MessageDlg(const QString& text, MsgDlgType type, int buttons)
{
    // Each free function asks Dialogs() anew, so a service installed later takes over from the
    // very next call.
    return Dialogs().messageDlg(text, type, buttons);
}

void ShowMessage(const QString& text)
{
    Dialogs().showMessage(text);
}

QString InputBox(const QString& caption, const QString& prompt, const QString& def)
{
    return Dialogs().inputBox(caption, prompt, def);
}

}  // namespace platform
