#pragma once
// A string grid in the manner the card file expects: cells addressed by (column, row), row 0
// being the fixed header row when FixedRows is 1 (shown as the table's horizontal header), row
// and column counts that count the fixed row, per-column widths, and the options of the cards'
// grids. A cell never holds a null text: an empty cell reads as "".
//
// In a form (.ui) the grid is a promoted QTableWidget whose dynamic properties FixedRows,
// RowCount, ColCount, ColWidths ("94,178,97"), DefaultRowHeight and Options
// ("goEditing,goTabs,goAlwaysShowEditor,goRowSelect") set it up, in any order, with those that
// size its columns for the fonts it is shown in:
// - ColSamples: per column, the widest text it is meant to hold ("31/12/2024", "99 999,99"; an
//   empty one for free text). A column is as wide as the form says, or wider when its sample or
//   its heading needs it (columnfit.h).
// - RightCols ("2,3"): the columns of amounts. Their cells and headings stand at the right, shown
//   without the blanks that right-justified them for another font; the cells keep those blanks.
// - StretchCol: the column that takes the width the others leave, so that a grid that does not
//   scroll sideways shows every column whole; -1 for none.
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include "platform/widgets/keypress.h"

class TStringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(QString ColWidths READ ColWidthsText WRITE SetColWidthsText)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(QString Options READ Options WRITE SetOptions)
    Q_PROPERTY(QStringList ColSamples READ ColSamples WRITE SetColSamples)
    Q_PROPERTY(QString RightCols READ RightColsText WRITE SetRightColsText)
    Q_PROPERTY(int StretchCol READ StretchCol WRITE SetStretchCol)

public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;
    using QTableWidget::edit;

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    // Counts include the fixed row.
    int RowCount() const;
    void SetRowCount(int rows);
    int ColCount() const;
    void SetColCount(int cols);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int rows);  // 0 or 1; the row count stays the same

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    QString ColWidthsText() const;
    void SetColWidthsText(const QString& widths);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    // Sizing for the fonts the grid is shown in (see above). ColWidths gives the width a column
    // has, SetColWidths the least it gets.
    QStringList ColSamples() const { return colSamples_; }
    void SetColSamples(const QStringList& samples);
    QString RightColsText() const;
    void SetRightColsText(const QString& columns);
    bool RightAligned(int col) const { return rightCols_.contains(col); }
    int StretchCol() const { return stretchCol_; }
    void SetStretchCol(int col);
    // The text cell (col, row) shows: a right-aligned column's without its padding blanks.
    QString ShownText(int col, int row) const;

    // The current cell, rows counted with the fixed row (the first data row is 1 under a header).
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);

    // Options, any of: goEditing (cells can be edited), goRowSelect (whole-row selection),
    // goAlwaysShowEditor (the current cell's editor is open), goTabs (Tab moves between cells).
    QString Options() const;
    void SetOptions(const QString& options);
    bool Editing() const { return editing_; }
    void SetEditing(bool on);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool on);
    bool AlwaysShowEditor() const { return alwaysShowEditor_; }
    void SetAlwaysShowEditor(bool on);
    bool Tabs() const { return tabKeyNavigation(); }
    void SetTabs(bool on) { setTabKeyNavigation(on); }

    // The grid's character hook (see OnKeyPress): it also sees the characters typed into the cell
    // editor, each character once.
    void SetOnKeyPress(KeyPressHandler handler);

    // The editor the grid shows for its current cell, or null.
    QWidget* CellEditor() const;

    // A click on a cell is told (clicked, and so cellClicked) also while an editor is open, and
    // a click on the open editor is one on its cell: with goAlwaysShowEditor one always is, and
    // the view alone would never tell of a click.

signals:
    // A cell editor was made; the window puts its own key handling on it.
    void EditorCreated(QWidget* editor);
    // The operator changed a cell through its editor (rows counted with the fixed row).
    void CellEdited(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class StringGridDelegate;
    void EditorMade(QWidget* editor);
    void ApplyColWidths();
    void ApplyColWidth(int col);
    void AlignColumn(int col);
    void ShowEditorIfWanted();
    // A key bound for the open editor: the character hook, then Tab out of the grid. True when
    // the key was used. A click on the editor is told as one on its cell.
    bool EditorKey(QObject* editor, QEvent* event);
    // Runs the character hook on a key bound for `target`; true when the key was dropped or
    // replaced (the replacement has been delivered).
    bool HookKey(QObject* target, QKeyEvent* event);
    // Whether Tab (forward) or Shift+Tab leaves the grid from the current cell, and leaving it.
    bool TabLeaves(bool forward) const;
    void LeaveByTab(bool forward);

    int fixedRows_ = 1;
    QList<int> colWidths_;
    QStringList colSamples_;
    QList<int> rightCols_;
    int stretchCol_ = -1;
    bool editing_ = false;
    bool rowSelect_ = false;
    bool alwaysShowEditor_ = false;
    KeyPressHandler onKeyPress_;
    const QEvent* inFlight_ = nullptr;  // a key the grid is handing on to its editor
    QPointer<QWidget> editor_;
    QPersistentModelIndex pressed_;  // the cell a left button went down on in the viewport
    bool editorHooked_ = false;
    bool leaving_ = false;  // Tab is taking the focus out of the grid
};
