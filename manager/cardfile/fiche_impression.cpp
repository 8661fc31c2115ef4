// Printing of the card file: the dispatcher of the print command, the customer card, the customer
// list and the envelopes, and the list engine the other lists share.
//
// Every position is in whole millimetres from the printable area's top-left corner, through Mh
// and Mv (which put every line 3 mm lower than its number); lines follow each other at 5 mm.
#include "manager/cardfile/fiche.h"
#include "manager/cardfile/impression.h"
#include "manager/core/printlists.h"
#include "platform/dialogs.h"

namespace {

using platform::Orientation;

const PrintJob::Column CustomerListHeader[] = {{5, "Nom/Société"}, {55, "Adresse"},    {105, "Adresse"}, {155, "C.P."},
                                               {175, "Ville"},     {225, "Téléphone"}, {255, "Fax"}};

// The print dialog before a list or batch of `count` records, offering pages 1 to `count` (page
// numbers are not offered, so every record is taken), and a file named after the document when
// the printer writes files. False when cancelled.
bool ListDialog(const QString& document, int count, printlists::Range& range)
{
    platform::OfferFileFor(document);
    platform::PrintRange pages;
    pages.fromPage = 1;
    pages.toPage = count;
    pages.maxPage = count;
    if (!platform::Dialogs().printDialogFor(pages))
        return false;
    range = printlists::RecordRange(pages.fromPage, pages.toPage, count);
    return true;
}

}  // namespace

void TFiche::ImpFiche()
{
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet1)
        ImpFiche1();
    else if (page == TabSheet2)
        Button4Click();
    else if (page == TabSheet3)
        ImpFiche3();
    else if (page == TabSheet4)
        ImpFiche4();
    else if (page == TabSheet5)
        ImpFiche5();
    else if (page == TabSheet7)
        ImpFiche7();
}

void TFiche::ImpFiche1()
{
    PrintCard(*this, KClient);
}

void TFiche::PrintList(const QString& document, const RecordList& list, int count, void (TFiche::*header)(PrintJob&),
                       std::initializer_list<ListColumn> columns)
{
    printlists::Range range;
    if (!ListDialog(document, count, range))
        return;
    QList<int> offsets;
    for (const ListColumn& c : columns)
        offsets << c.line;

    PrintJob job(*this, Orientation::Landscape);
    if (!job.Started())
        return;
    (this->*header)(job);
    int y = 10;
    bool pageFull = false;
    for (int n = range.first; n <= range.last; ++n) {
        const std::optional<QStringList> values = printlists::BlockFields(list, n, offsets);
        if (!values)
            continue;
        // A page is turned only for a row that follows: the last page is never blank.
        if (pageFull) {
            job.NewPage();
            (this->*header)(job);
            y = 10;
        }
        int i = 0;
        for (const ListColumn& c : columns) {
            const QString& value = values->at(i++);
            if (c.rightEdge > 0)
                job.TextEndingAt(c.rightEdge, y, value.trimmed());
            else
                job.Text(c.x, y, value);
        }
        y += 5;
        pageFull = job.PastBottom(y);
    }
}

void TFiche::ImpCli()
{
    PrintList(QStringLiteral("Liste clients"), ListeClients, NbClients, &TFiche::Entete1,
              {{5, 4}, {55, 5}, {105, 6}, {155, 7}, {175, 8}, {225, 10}, {255, 11}});
}

void TFiche::Entete1(PrintJob& job)
{
    job.ListHeader(CustomerListHeader);
}

void TFiche::Envelope(PrintJob& job, const QStringList& recipient)
{
    const int d = DecalageEnveloppe;
    for (int i = 0; i < 4; ++i)
        job.Text(5, d + 5 + 5 * i, LignesSociete[i]);
    for (int i = 0; i < 4 && i < recipient.size(); ++i)
        job.Text(110, d + 50 + 5 * i, recipient[i]);
}

void TFiche::ImpEnv()
{
    // The customer's card, or the invoice's four address lines as they stand.
    QWidget* page = PageControl1->currentWidget();
    QStringList recipient;
    if (page == TabSheet1)
        recipient = {Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text() + QLatin1Char(' ') + Edit6->text()};
    else if (page == TabSheet2)
        recipient = {Edit23->text(), Edit24->text(), Edit25->text(), Edit26->text()};
    else
        return;
    platform::ShowMessage(QStringLiteral("Insérez une enveloppe dans l'imprimante"));
    PrintJob job(*this, OrientationEnveloppe == 1 ? Orientation::Landscape : Orientation::Portrait,
                 QStringLiteral("Enveloppe ") + recipient[0].trimmed());
    if (job.Started())
        Envelope(job, recipient);
}

void TFiche::Enveloppes()
{
    printlists::Range range;
    if (!ListDialog(QStringLiteral("Enveloppes"), NbClients, range))
        return;
    QList<QStringList> recipients;
    for (int n = range.first; n <= range.last; ++n)
        if (const auto f = printlists::BlockFields(ListeClients, n, {4, 5, 6, 7, 8}))
            recipients << QStringList{f->at(0), f->at(1), f->at(2), f->at(3) + QLatin1Char(' ') + f->at(4)};
    // No customer, no envelope: no job at all rather than one blank page.
    if (recipients.isEmpty())
        return;
    PrintJob job(*this, Orientation::Landscape);
    if (!job.Started())
        return;
    for (int i = 0; i < recipients.size(); ++i) {
        // Pages are turned between envelopes only, so the printer feeds no blank one at the end.
        if (i > 0)
            job.NewPage();
        Envelope(job, recipients[i]);
    }
}
