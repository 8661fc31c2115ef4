#pragma once
// Columns and lists wide enough for what they hold. The widths the forms give were measured for
// a small system font; here they are the least a column gets, and it is widened to show whole,
// in the font and with the margins the view really draws with, the widest text it is meant to
// hold (an amount, a date, a telephone number) and its heading.
#include <QStringList>

class QAbstractItemView;
class QHeaderView;
class QListWidget;
class QTableView;

// The width a column of `view` needs to show `text` whole in its cells: the text in the view's
// font, the style's margins on both sides of a cell's text, the grid line, and a little air.
int CellWidthFor(const QAbstractItemView* view, const QString& text);
// The width a section of `header` needs to show `text` whole as its heading.
int HeadingWidthFor(const QHeaderView* header, const QString& text);
// `minimum` widened to hold each of `samples` in the cells of `view` and `heading` in its
// horizontal header (when the header is shown).
int FittedColumnWidth(const QTableView* view, int minimum, const QStringList& samples, const QString& heading);
// Widens `list` (and so its window) until its widest item shows whole, no wider than the screen
// it is on leaves room for.
void FitListToItems(QListWidget* list);
