// The saved set: the customer file the user names and four sibling files beside it, one per other
// record kind, each the plain text of one record list (CR LF lines, Windows-1252, no header).
//
// A set is written all or nothing: the five files go to temporary files beside their targets and
// replace them only once every one was written, so a full disk or a read-only folder never leaves
// a set with some files new and some old.
#include <QFileInfo>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include "manager/cardfile/fiche.h"
#include "manager/core/savedset.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"

namespace {

// The files of a set in the order they are written (customers, articles, invoices, machines,
// tickets), which is also the order the cards are flushed in and the siblings loaded in. The
// siblings are named after the main file (savedset::SiblingPath).
struct SetFile {
    TFiche::Kind kind;
    QString TFiche::*path;
    QLatin1String extension;  // empty for the main file
};
const SetFile Files[] = {
    {TFiche::KClient, &TFiche::CheminFichier, QLatin1String()},
    {TFiche::KArticle, &TFiche::CheminArticles, savedset::Articles},
    {TFiche::KFacture, &TFiche::CheminFactures, savedset::Invoices},
    {TFiche::KPoste, &TFiche::CheminPostes, savedset::Machines},
    {TFiche::KTicket, &TFiche::CheminTickets, savedset::Tickets},
};

const SetFile& FileOf(TFiche::Kind k)
{
    for (const SetFile& f : Files)
        if (f.kind == k)
            return f;
    Q_UNREACHABLE();
}

QString PathIn(const QString& mainFile, const SetFile& f)
{
    return f.extension.isEmpty() ? mainFile : savedset::SiblingPath(mainFile, f.extension);
}

// Puts one kind's lines into its list and checks them. A file missing from the set gives an empty
// list: keeping the previous set's records would save them under the new set's names.
void PutList(TFiche& cardFile, TFiche::Kind k, RecordList&& lines)
{
    const TFiche::RecordKind& kind = TFiche::KindOf(k);
    RecordList& list = cardFile.*kind.list;
    list = std::move(lines);
    cardFile.*kind.count = list.StartLineCount();
    cardFile.*kind.index = 0;
    cardFile.CheckLoaded(k);
    cardFile.*kind.modified = false;
}

// The lines of a file of the set, straight from its bytes; a file that is not there has none.
// False when the file is there but cannot be read: loading it as an empty list would have the
// next save replace it.
bool ReadFile(const QString& path, RecordList& lines)
{
    lines.Clear();
    if (!QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    if (!textfile::LoadBytesFromFile(path, bytes))
        return false;
    lines.AssignFileBytes(bytes);
    return true;
}

// Gives the pages of the heap's free blocks back to the system. Reading a set leaves megabytes of
// them: once the first large file's buffer is freed, the allocator takes the next ones from its
// heap instead of mapping them apart, and keeps what they leave.
void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void LoadList(TFiche& cardFile, TFiche::Kind k)
{
    RecordList lines(cardFile.ListOf(k).Width());
    ReadFile(cardFile.*FileOf(k).path, lines);
    PutList(cardFile, k, std::move(lines));
}

}  // namespace

void TFiche::Synchro()
{
    for (const SetFile& f : Files)
        if (!f.extension.isEmpty())
            this->*f.path = savedset::SiblingPath(CheminFichier, f.extension);
}

void TFiche::ChargeArt()
{
    LoadList(*this, KArticle);
}

void TFiche::ChargeFact()
{
    LoadList(*this, KFacture);
}

void TFiche::ChargePoste()
{
    LoadList(*this, KPoste);
}

void TFiche::ChargeCaisse()
{
    LoadList(*this, KTicket);
}

bool TFiche::Charge(const QString& path)
{
    const QString mainFile = QFileInfo(path).isFile() ? path : QString();
    // Every file is read before anything changes: a file of the set that cannot be read leaves the
    // set that was open as it was.
    std::vector<RecordList> lines;
    for (const SetFile& f : Files)
        lines.emplace_back(ListOf(f.kind).Width());
    for (std::size_t i = 0; i < std::size(Files); ++i) {
        const QString file = PathIn(mainFile, Files[i]);
        if (!ReadFile(file, lines[i])) {
            platform::MessageDlg(QStringLiteral("Impossible de lire %1.\nLe dossier n'a pas été ouvert.")
                                     .arg(QFileInfo(file).fileName()),
                                 platform::mtError, platform::mbOK);
            return false;
        }
        // A customer file that holds lines but not one block is no set (another program's file
        // under a ".vtr" name): opened, it would show as an empty set that the next save writes
        // over it. An empty file is an empty set.
        if (i == 0 && !lines[0].IsEmpty() && !savedset::ListHoldsABlock(lines[0])) {
            platform::ShowMessage(QStringLiteral("Type de fichier non valide"));
            return false;
        }
    }

    CheminFichier = mainFile;
    Synchro();
    setWindowTitle(QFileInfo(CheminFichier).fileName());
    // DoitSauver is cleared before the checks: it ends set only when one of them rebuilt a list.
    DoitSauver = false;
    for (std::size_t i = 0; i < std::size(Files); ++i)
        PutList(*this, Files[i].kind, std::move(lines[i]));

    IndexClient = 0;
    LitFiche();
    ModifClient = false;
    Premier();
    PostesChanges();
    lines.clear();
    ReleaseFreedMemory();
    return true;
}

bool TFiche::Sauve(const QString& path)
{
    bool modified = false;
    TestModif(modified);
    if (!modified)
        return true;

    textfile::FileSet files;
    for (const SetFile& f : Files) {
        TrimForSave(f.kind);
        files.add(PathIn(path, f), ListOf(f.kind).ToFileBytes());
    }
    QString why;
    if (!files.commit(&why)) {
        // Nothing on disk changed: the set stays to be saved, under the name it had.
        platform::MessageDlg(QStringLiteral("Impossible d'enregistrer %1.\n%2\n"
                                            "Les fichiers déjà enregistrés n'ont pas été modifiés.")
                                 .arg(QFileInfo(path).fileName(), why),
                             platform::mtError, platform::mbOK);
        return false;
    }

    CheminFichier = path;
    Synchro();
    DoitSauver = false;
    // What the cards show is now on disk: closing right after a save has nothing to ask.
    for (const SetFile& f : Files)
        this->*KindOf(f.kind).modified = false;
    setWindowTitle(QFileInfo(CheminFichier).fileName());
    return true;
}

void TFiche::SetSauve()
{
    DoitSauver = true;
}

void TFiche::TestModif(bool& modified)
{
    for (const SetFile& f : Files)
        (this->*KindOf(f.kind).writer)();
    modified = DoitSauver;
}

void TFiche::Nouveau()
{
    for (const SetFile& f : Files) {
        const RecordKind& kind = KindOf(f.kind);
        (this->*kind.list).Clear();
        this->*kind.count = 0;
        this->*kind.index = 0;
        this->*kind.modified = false;
        (this->*f.path).clear();
    }
    DoitSauver = false;
    setWindowTitle(QString());
    PostesChanges();
    Clients();
}
