// Printing of the machines and cash tickets: the machine card, the machine list and the ticket
// card. The cards print what the card shows; the list prints the stored machine blocks.
#include "manager/cardfile/fiche.h"
#include "manager/cardfile/impression.h"

namespace {

const PrintJob::Column MachineListHeader[] = {{5, "Numéro"}, {20, "Nom"}, {60, "Type"},   {100, "Disque"},
                                              {120, "Ram"},  {140, "OS"}, {180, "Adr IP"}};

}  // namespace

void TFiche::ImpFiche4()
{
    PrintCard(*this, KPoste);
}

void TFiche::EnTete4(PrintJob& job)
{
    job.ListHeader(MachineListHeader);
}

void TFiche::ImpPostes()
{
    PrintList(QStringLiteral("Liste machines"), ListePostes, NbPostes, &TFiche::EnTete4,
              {{5, 1}, {20, 2}, {60, 3}, {100, 4}, {120, 5}, {140, 6}, {180, 7}});
}

void TFiche::ImpFiche5()
{
    PrintCard(*this, KTicket);
}
