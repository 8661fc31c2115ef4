#pragma once
// One print job of the card file on the process's canvas, in the card file's terms: positions in
// whole millimetres through Mh and Mv, the font "Arial"; and the printout of a card.
//
// Creating a job sets the orientation and begins the document in "Arial" 10; a printer that cannot
// tell its page size, or that refuses the job, is reported and nothing starts (Started() is
// false). A job that begins without a print dialog is given its document's name, the name of its
// file when the printer writes files; an operator who keeps an earlier file of that name has
// nothing printed and nothing reported. However the job leaves (its end, or an error thrown half way that the event
// dispatch will report), the document is ended and the orientation goes back to portrait.
#include <QString>
#include <span>
#include "manager/cardfile/fiche.h"
#include "platform/print/canvas.h"

class QPlainTextEdit;
class TStringGrid;

class PrintJob {
public:
    // `document` empty: the job follows a print dialog, which chose where it goes.
    PrintJob(TFiche& fiche, platform::Orientation orientation, const QString& document = QString());
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool Started() const { return started_; }

    // A text with its top-left corner at (x, y) mm. A text whose top falls below the page is not
    // drawn: a card that runs past its page is cut there.
    void Text(int x, int y, const QString& text);
    // A text ending at x mm: drawn at Mh(x) minus its width on the printer.
    void TextEndingAt(int x, int y, const QString& text);
    void Line(int x1, int y1, int x2, int y2);
    void Frame(int x1, int y1, int x2, int y2);
    void Font(int size, bool bold);
    void Pen(int pixels);
    // A grid's rows from its header row (row 0) on, 5 mm apart from y mm, its columns at the x
    // given; the rows stop at the first one whose column 0 is empty.
    void Grid(const TStringGrid* grid, int y, std::span<const int> columns);
    // A list's column header: each label at its x on the page's first line (y 0), then the rule
    // from 5 mm to 300 mm under it.
    struct Column {
        int x;
        const char* label;
    };
    void ListHeader(std::span<const Column> columns);
    // Each line of a memo, 5 mm apart from y mm.
    void Memo(const QPlainTextEdit* memo, int x, int y);
    void NewPage();
    // Whether a list row at y mm lies past the bottom margin: Mv(y) > page height - Mv(20).
    bool PastBottom(int y) const;

private:
    TFiche& fiche_;
    platform::Canvas& canvas_;
    bool started_ = false;
};

// Prints the card of a kind as its page shows it, typed changes not yet written included, from
// the card's rows (fiche_impression_cards.cpp): one portrait page.
void PrintCard(TFiche& f, TFiche::Kind card);
