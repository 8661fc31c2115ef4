/*
 * Runs a letter editor around a rich text control. The constructor draws the toolbar's pictures,
 * fills the font list and connects every control. SelectionChange mirrors the format at the cursor
 * into the toolbar while updating_ is raised, so the handlers those changes set off (CurrText,
 * Aligner, Puces) write nothing back. Nouveau and Ouvrir pass through SavePrompt before dropping
 * the letter, and NomFichier with ownFile_ records the file the letter came from, so saving over
 * it asks no question. Setsoc supplies the four lines a new letter starts with; GetIni and SetIni
 * read and restore the window's place and size.
 */
#include "manager/shell/texte.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <functional>
#include "manager/shell/dialogkit.h"
#include "manager/shell/toolicons.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/print/output.h"
#include "platform/printer.h"
#include "platform/rtf/rtf.h"
#include "platform/system/system.h"

namespace {

// A description and a pattern separated by a pipe, given to both the open and the save dialogs.
const QString Filtre = QStringLiteral("Fichiers rtf (*.rtf)|*.rtf");

// Four lines of text, aligned as the paragraph they stand for.
QIcon LinesIcon(Qt::Alignment alignment)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(QColor(50, 50, 60), 1.5));
    const int widths[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // Left lines start at 3, right ones end at 17, centred ones split the rest: width 9 gives
        // 3..12, 8..17 and 5..14.
        const int x = alignment == Qt::AlignLeft ? 3 : alignment == Qt::AlignRight ? 17 - w : (20 - w) / 2;
        p.drawLine(x, 4 + i * 4, x + w, 4 + i * 4);
    }
    return QIcon(picture);
}

QIcon BulletsIcon()
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 50, 60));
        p.drawEllipse(QPointF(4.5, 5 + i * 5), 1.8, 1.8);
        p.setPen(QPen(QColor(50, 50, 60), 1.5));
        p.drawLine(QPointF(8, 5 + i * 5), QPointF(17, 5 + i * 5));
    }
    return QIcon(picture);
}

// The installed fonts' names, sorted as a list box sorts them.
QStringList FontNames()
{
    QStringList names = hostsystem::FontFamilies();
    // removeDuplicates compares exactly, so names differing only in case both stay.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    names.removeDuplicates();
    return names;
}

bool SameFile(const QString& a, const QString& b)
{
    // An empty path never counts as the same file; both paths are made absolute before comparing.
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

TTexte::TTexte(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    setWindowState(windowState() | Qt::WindowMaximized);

    // The same pictures as the main window's toolbar for the same acts.
    SpeedButton1->setIcon(ToolIcon(QStringLiteral("SpeedButton6")));
    SpeedButton13->setIcon(ToolIcon(QStringLiteral("OpenBtn")));
    SpeedButton2->setIcon(ToolIcon(QStringLiteral("SaveBtn")));
    SpeedButton3->setIcon(ToolIcon(QStringLiteral("SpeedButton8")));
    SpeedButton4->setIcon(ToolIcon(QStringLiteral("CopyBtn")));
    SpeedButton5->setIcon(ToolIcon(QStringLiteral("PasteBtn")));
    SpeedButton9->setIcon(LinesIcon(Qt::AlignLeft));
    SpeedButton10->setIcon(LinesIcon(Qt::AlignHCenter));
    SpeedButton11->setIcon(LinesIcon(Qt::AlignRight));
    SpeedButton12->setIcon(BulletsIcon());
    // Each toolbar letter gets Times New Roman 11 with just its one style applied.
    const auto styled = [](QToolButton* button, auto&& style) {
        QFont f(QStringLiteral("Times New Roman"), 11);
        style(f);
        button->setFont(f);
    };
    styled(SpeedButton6, [](QFont& f) { f.setBold(true); });
    styled(SpeedButton7, [](QFont& f) { f.setItalic(true); });
    styled(SpeedButton8, [](QFont& f) { f.setUnderline(true); });
    styled(SpeedButton18, [](QFont& f) { f.setBold(true); });
    SpeedButton18->setText(QStringLiteral("A"));
    // The group makes the three alignment buttons exclusive; SelectionChange lifts that briefly.
    auto* alignment = new QButtonGroup(this);
    for (QToolButton* b : {SpeedButton9, SpeedButton10, SpeedButton11})
        alignment->addButton(b);

    // 17 pixels on the screen the letters were made for: 13 points. The control's font is its
    // text's default.
    RichEdit1->setFont(QFont(QStringLiteral("Times New Roman"), 13));
    // The text keeps clear of the control's edges, where the ruler's markers start.
    RichEdit1->document()->setDocumentMargin(6);

    ComboBox1->addItems(FontNames());
    ComboBox1->setCurrentText(QStringLiteral("Times New Roman"));
    ConstruitRegle();
    ConnectControls();
    // Marked unmodified after setup, so SavePrompt finds nothing to save until the operator edits.
    RichEdit1->document()->setModified(false);
    SelectionChange();
    // The keyboard writes the letter from the start; the toolbar is for the mouse (its buttons
    // take no focus, so that a Space or an Enter never starts a new letter).
    RichEdit1->setFocus();
}

void TTexte::ConnectControls()
{
    // Each handler is routed through platform::Guarded, its std::function moved into the
    // connection.
    const auto on = [this](auto* sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [handler = std::move(handler)] { platform::Guarded(handler); });
    };
    for (auto signal : {&QTextEdit::textChanged, &QTextEdit::selectionChanged, &QTextEdit::cursorPositionChanged})
        on(RichEdit1, signal, [this] { SelectionChange(); });
    // Connected directly, not through on.
    connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { SelectionChange(); });

    on(SpeedButton1, &QToolButton::clicked, [this] { Nouveau(); });
    on(SpeedButton13, &QToolButton::clicked, [this] { Ouvrir(); });
    on(SpeedButton2, &QToolButton::clicked, [this] { Enregistrer(); });
    on(SpeedButton3, &QToolButton::clicked, [this] { Imprimer(); });
    on(SpeedButton4, &QToolButton::clicked, [this] { RichEdit1->copy(); });
    on(SpeedButton5, &QToolButton::clicked, [this] { RichEdit1->paste(); });
    on(SpeedButton18, &QToolButton::clicked, [this] { Police(); });
    on(Button1, &QPushButton::clicked, [this] { close(); });

    // A click builds a change with only its one property set from the button's checked state;
    // CurrText merges it, so other properties stay.
    const auto style = [this, &on](QToolButton* button, std::function<void(QTextCharFormat&, bool)> set) {
        on(button, &QToolButton::clicked, [this, button, set] {
            QTextCharFormat change;
            set(change, button->isChecked());
            CurrText(change);
        });
    };
    style(SpeedButton6, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    style(SpeedButton7, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    style(SpeedButton8, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    on(SpeedButton9, &QToolButton::clicked, [this] { Aligner(Qt::AlignLeft); });
    on(SpeedButton10, &QToolButton::clicked, [this] { Aligner(Qt::AlignHCenter); });
    on(SpeedButton11, &QToolButton::clicked, [this] { Aligner(Qt::AlignRight); });
    on(SpeedButton12, &QToolButton::clicked, [this] { Puces(SpeedButton12->isChecked()); });
    // textActivated fires only on the user's choice, not on SelectionChange's setCurrentText.
    connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString& family) {
        platform::Guarded([&] {
            QTextCharFormat change;
            change.setFontFamilies({family});
            CurrText(change);
        });
        // Typing on goes into the letter, not into a search of the font list.
        RichEdit1->setFocus();
    });
    // Also fires when SelectionChange sets the value; CurrText drops that change since updating_
    // is raised.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int size) {
        platform::Guarded([&] {
            QTextCharFormat change;
            change.setFontPointSize(size);
            CurrText(change);
        });
    });
}

void TTexte::Setsoc(const QString& Line1, const QString& Line2, const QString& Line3, const QString& Line4)
{
    // These become the first four paragraphs of a new letter in Nouveau.
    heading_[0] = Line1;
    heading_[1] = Line2;
    heading_[2] = Line3;
    heading_[3] = Line4;
}

void TTexte::GetIni(int& Left, int& Top, int& Height, int& Width) const
{
    Left = x();
    Top = y();
    Height = height();
    Width = width();
}

void TTexte::SetIni(int Left, int Top, int Height, int Width)
{
    // Each value applies only within its range; one outside it keeps the window's current value,
    // so a width of 300 keeps the width.
    if (Left >= 0 && Left <= 1399)
        move(Left, y());
    if (Top >= 0 && Top <= 1199)
        move(x(), Top);
    if (Width >= 400 && Width <= 1399)
        resize(Width, height());
    if (Height >= 200 && Height <= 1199)
        resize(width(), Height);
}

// ---- the toolbar in line with the selection ---------------------------------------------------

void TTexte::SelectionChange()
{
    // The guard lowers updating_ on every exit.
    updating_ = true;
    const auto done = qScopeGuard([this] { updating_ = false; });
    PlaceMarqueurs();
    // resolve fills what the character format leaves unset from the document's default, the
    // 13-point Times New Roman set in the constructor.
    const QFont font = RichEdit1->currentCharFormat().font().resolve(RichEdit1->document()->defaultFont());
    SpeedButton6->setChecked(font.bold());
    SpeedButton7->setChecked(font.italic());
    SpeedButton8->setChecked(font.underline());
    SpeedButton12->setChecked(RichEdit1->textCursor().currentList() != nullptr);
    // A pixel size converts at 0.75 points a pixel: 16 pixels show as 12.
    SpinEdit1->setValue(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75));
    ComboBox1->setCurrentText(font.families().value(0, font.family()));
    // Only the horizontal bits; any alignment not matched below presses the left button, justified
    // presses none.
    const Qt::Alignment alignment = RichEdit1->alignment() & Qt::AlignHorizontal_Mask;
    QToolButton* down = alignment == Qt::AlignHCenter   ? SpeedButton10
                        : alignment == Qt::AlignRight   ? SpeedButton11
                        : alignment == Qt::AlignJustify ? nullptr
                                                        : SpeedButton9;
    // A justified paragraph (from a letter of another program) has no button of its own.
    SpeedButton9->group()->setExclusive(false);
    // An exclusive group always keeps one button down, so exclusivity is off while a justified
    // paragraph leaves all three up.
    for (QToolButton* b : {SpeedButton9, SpeedButton10, SpeedButton11})
        b->setChecked(b == down);
    SpeedButton9->group()->setExclusive(true);
}

// ---- format commands --------------------------------------------------------------------------

void TTexte::CurrText(const QTextCharFormat& change)
{
    // Changes set off by SelectionChange land here and are dropped.
    if (updating_)
        return;
    RichEdit1->mergeCurrentCharFormat(change);
}

void TTexte::Aligner(Qt::Alignment alignment)
{
    if (updating_)
        return;
    RichEdit1->setAlignment(alignment);
}

void TTexte::Puces(bool on)
{
    if (updating_)
        return;
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.beginEditBlock();
    // A list is created only when the cursor's paragraph is not in one already.
    if (on) {
        if (!cursor.currentList())
            cursor.createList(QTextListFormat::ListDisc);
    } else {
        QTextDocument* doc = RichEdit1->document();
        const QTextBlock last = doc->findBlock(cursor.selectionEnd());
        // From the selection's first paragraph to its last inclusive, each one leaves its list and
        // its indent goes back to 0.
        for (QTextBlock b = doc->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
            if (QTextList* list = b.textList()) {
                list->remove(b);
                QTextBlockFormat format = b.blockFormat();
                format.setIndent(0);
                QTextCursor(b).setBlockFormat(format);
            }
            if (b == last)
                break;
        }
    }
    // One edit block: a single undo restores the whole change.
    cursor.endEditBlock();
    // The list state changed, so the bullets button is brought in line.
    SelectionChange();
}

void TTexte::Police()
{
    QFont font = RichEdit1->currentCharFormat().font().resolve(RichEdit1->document()->defaultFont());
    if (!platform::Dialogs().fontDialog(font))
        return;
    QTextCharFormat change;
    change.setFontFamilies({font.family()});
    // Same conversion as SelectionChange for a pixel-sized font.
    change.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75);
    change.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    change.setFontItalic(font.italic());
    change.setFontUnderline(font.underline());
    change.setFontStrikeOut(font.strikeOut());
    CurrText(change);
}

TTexte::Retraits TTexte::Paragraphe() const
{
    const QTextBlockFormat f = RichEdit1->textCursor().blockFormat();
    Retraits r;
    // Block margins are pixels, indents points at 0.75: left margin 40 and text indent -20 give
    // FirstIndent 15 and LeftIndent 15.
    r.FirstIndent = qRound((f.leftMargin() + f.textIndent()) * 0.75);
    r.LeftIndent = qRound(-f.textIndent() * 0.75);
    r.RightIndent = qRound(f.rightMargin() * 0.75);
    return r;
}

void TTexte::SetParagraphe(const Retraits& r)
{
    // No line starts left of the page's edge, and none ends right of it.
    const int first = qMax(0, r.FirstIndent);
    // The inverse of Paragraphe: FirstIndent 15 and LeftIndent 15 give others 30, a left margin of
    // 40 and a text indent of -20.
    const int others = qMax(0, r.FirstIndent + r.LeftIndent);
    QTextBlockFormat f;
    f.setLeftMargin(others * 4 / 3.0);
    f.setTextIndent((first - others) * 4 / 3.0);
    f.setRightMargin(qMax(0, r.RightIndent) * 4 / 3.0);
    // Merged, so alignment and the other block properties stay.
    RichEdit1->textCursor().mergeBlockFormat(f);
}

// ---- letters ----------------------------------------------------------------------------------

bool TTexte::SavePrompt()
{
    // An unmodified letter needs no question.
    if (!RichEdit1->document()->isModified())
        return true;
    // A save cancelled or failed keeps the letter: the command that asked stops.
    return SaveChangesPrompt(NomFichier, [this] { return Enregistrer(); });
}

void TTexte::Nouveau()
{
    // The focus goes back to the text on every exit.
    const auto backToText = qScopeGuard([this] { RichEdit1->setFocus(); });
    if (!SavePrompt())
        return;
    RichEdit1->clear();
    QTextCursor cursor(RichEdit1->document());
    // Each heading line becomes its own paragraph; the cursor is left in the empty one after the
    // fourth.
    for (const QString& line : heading_) {
        cursor.insertText(line);
        cursor.insertBlock();
    }
    RichEdit1->setTextCursor(cursor);
    // NomFichier stays: the next save suggests the old name but asks before replacing that file.
    ownFile_ = false;
}

void TTexte::Ouvrir()
{
    const auto backToText = qScopeGuard([this] { RichEdit1->setFocus(); });
    if (!SavePrompt())
        return;
    const QString path = platform::Dialogs().openFile(Filtre, {}, {}, QStringLiteral("rtf"));
    if (path.isEmpty())
        return;
    QString error;
    // Read straight into the control's document; on failure the message is shown and NomFichier is
    // kept.
    if (!rtf::LoadFromFile(path, *RichEdit1->document(), &error)) {
        platform::MessageDlg(QStringLiteral("Impossible de lire %1.\n%2").arg(QFileInfo(path).fileName(), error),
                             platform::mtError, platform::mbOK);
        return;
    }
    NomFichier = path;
    ownFile_ = true;
    // The cursor goes to the start of the letter.
    RichEdit1->setTextCursor(QTextCursor(RichEdit1->document()));
    RichEdit1->document()->setModified(false);
    SelectionChange();
}

bool TTexte::Enregistrer()
{
    QTextDocument* doc = RichEdit1->document();
    // An unchanged letter counts as saved without any dialog.
    if (!doc->isModified())
        return true;
    const QString path = platform::Dialogs().saveFile(Filtre, NomFichier, {}, QStringLiteral("rtf"));
    if (path.isEmpty())
        return false;
    // Another file, another letter's perhaps: replaced only when the operator says so.
    if (!(ownFile_ && SameFile(path, NomFichier)) && QFileInfo::exists(path)
        && platform::MessageDlg(
               QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(QFileInfo(path).fileName()),
               platform::mtWarning, platform::mbYes | platform::mbNo)
               != platform::mrYes)
        return false;
    QString error;
    if (!rtf::SaveToFile(path, *doc, &error)) {
        platform::MessageDlg(QStringLiteral("Impossible d'enregistrer %1.\n%2").arg(QFileInfo(path).fileName(), error),
                             platform::mtError, platform::mbOK);
        return false;
    }
    // After a successful write the letter owns this path, so saving there again asks nothing.
    NomFichier = path;
    ownFile_ = true;
    doc->setModified(false);
    return true;
}

void TTexte::Imprimer()
{
    // A printer that writes files offers one named after the letter.
    platform::OfferFileFor(NomFichier.isEmpty() ? QStringLiteral("Lettre") : QFileInfo(NomFichier).completeBaseName());
    if (!platform::Dialogs().printDialog())
        return;
    QPrinter& printer = platform::Printer();
    printer.setDocName(QString());
    RichEdit1->document()->print(&printer);
    // The printer's state after printing decides between the error message and NotifyPrinted.
    if (printer.printerState() == QPrinter::Error)
        platform::MessageDlg(QStringLiteral("Impossible d'imprimer la lettre."), platform::mtError, platform::mbOK);
    else
        platform::NotifyPrinted();
}

// ---- the window -------------------------------------------------------------------------------

void TTexte::reject()
{
    // Fermer's close() and the title bar both reach here through the close event; the window stays
    // open unless SavePrompt returns true, and an exception inside leaves close false.
    bool close = false;
    platform::Guarded([&] { close = SavePrompt(); });
    if (close)
        QDialog::reject();
}

void TTexte::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the text, as in any word processor: only "Fermer" and the title bar close.
    if (event->key() == Qt::Key_Escape) {
        // Accepted here, so QDialog::keyPressEvent never turns Esc into a reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTexte::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Fermer stays 90 pixels from the right edge; the ruler line keeps an equal margin on both
    // sides, and the markers are placed again.
    Button1->move(width() - 90, Button1->y());
    RulerLine->resize(Ruler->contentsRect().width() - 2 * RulerLine->x(), RulerLine->height());
    PlaceMarqueurs();
}
