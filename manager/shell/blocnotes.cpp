/*
 * Shows the notes in a dialog, loads them from and saves them to a desk file, and prints them page
 * by page. Charge reads the file's lines through ChargeFichierBureau and passes them to Init only
 * when the file was found. Sauve writes Lignes back only when the memo was modified, then clears
 * that flag. Init and Lignes are a pair: the lines Init shows are the lines Lignes returns. GetIni
 * and SetIni carry the window's position.
 */
#include "manager/shell/blocnotes.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include "manager/shell/fichierbureau.h"
#include "manager/shell/toolicons.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/print/output.h"
#include "platform/printer.h"

TBlocnotes::TBlocnotes(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    SpeedButton9->setIcon(ToolIcon(QStringLiteral("SpeedButton8")));  // the toolbar's printer
    connect(SpeedButton9, &QToolButton::clicked, this, platform::guard(this, &TBlocnotes::Imprimer));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

QString TBlocnotes::FichierNotes(const QString& appFolder)
{
    return QDir(appFolder).filePath(QStringLiteral("QorVente.nte"));
}

QStringList TBlocnotes::Lignes() const
{
    QStringList lines = Memo1->toPlainText().split(u'\n');
    // The split always yields at least one piece: "a\nb\n" gives three, and the trailing empty
    // piece is no line; an empty memo gives no lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TBlocnotes::Charge(const QString& path)
{
    QStringList lines;
    bool found = false;
    if (!ChargeFichierBureau(path, lines, found, QStringLiteral("Le bloc-notes n'a pas été ouvert.")))
        return false;
    if (found)
        Init(lines);
    return true;
}

bool TBlocnotes::Sauve(const QString& path)
{
    // An unmodified memo counts as saved: nothing is written and the call succeeds.
    if (!Memo1->document()->isModified())
        return true;
    if (!SauveFichierBureau(path, Lignes(), QStringLiteral("Le fichier des notes n'a pas été modifié.")))
        return false;
    Memo1->document()->setModified(false);
    return true;
}

void TBlocnotes::Imprimer()
{
    QPrinter& printer = platform::Printer();
    if (!platform::NameFileFor(QStringLiteral("Bloc notes")))
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::MessageDlg(QStringLiteral("Impossible d'imprimer : l'imprimante n'a pas pu être ouverte."),
                             platform::mtError, platform::mbOK);
        return;
    }
    QTextDocument document;
    // Laying the text out on the printer's device makes its fonts and page breaks those of the
    // printed page.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(Memo1->font());
    document.setPlainText(Lignes().join(u'\n'));
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    document.setPageSize(page);
    for (int n = 0; n < document.pageCount(); ++n) {
        if (n > 0)
            printer.newPage();
        // Page n is the strip n page heights down the one tall layout, moved up to the top and
        // clipped to that strip.
        const QRectF shown(0, n * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -shown.top());
        document.drawContents(&painter, shown);
        painter.restore();
    }
    if (painter.end())
        platform::NotifyPrinted();
}

void TBlocnotes::Init(const QStringList& lines)
{
    // A memo's last line ends without a line break, and a last empty line is no line (Lignes):
    // an empty line at the end of the notes needs one break more, or a save would drop it.
    QString text = lines.join(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    Memo1->setPlainText(text);
    Memo1->document()->setModified(false);
}

void TBlocnotes::Result(QStringList& lines) const
{
    lines = Lignes();
}

void TBlocnotes::GetIni(int& left, int& top, QColor& color) const
{
    left = x();
    top = y();
    // The colour is the window's background; SetIni takes one but ignores it.
    color = palette().color(QPalette::Window);
}

void TBlocnotes::SetIni(int left, int top, const QColor&)
{
    // A left below 5 becomes 122 and a top below 98 becomes 98: (0, 40) places the window at (122,
    // 98).
    move(left < 5 ? 122 : left, top < 98 ? 98 : top);
}
