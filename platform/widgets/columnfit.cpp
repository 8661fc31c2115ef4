#include "platform/widgets/columnfit.h"

#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

namespace {

// Room past the text, so that a value that fits never touches the grid line.
constexpr int Air = 4;

}  // namespace

int CellWidthFor(const QAbstractItemView* view, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The style sizes an item's text as the view's delegate lays it out: the text and the
    // margins the delegate keeps on both sides of it.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = QFontMetrics(view->font());
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideNone;
    option.text = text;
    option.widget = view;
    int width = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
    if (const auto* table = qobject_cast<const QTableView*>(view); table && table->showGrid())
        ++width;  // the cell leaves the column's last pixel to the grid line
    return width + Air;
}

int HeadingWidthFor(const QHeaderView* header, const QString& text)
{
    if (text.isEmpty())
        return 0;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.fontMetrics = QFontMetrics(header->font());
    option.orientation = header->orientation();
    option.text = text;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width() + Air;
}

int FittedColumnWidth(const QTableView* view, int minimum, const QStringList& samples, const QString& heading)
{
    int width = minimum;
    for (const QString& sample : samples)
        width = std::max(width, CellWidthFor(view, sample));
    if (!view->horizontalHeader()->isHidden())
        width = std::max(width, HeadingWidthFor(view->horizontalHeader(), heading));
    return width;
}

void FitListToItems(QListWidget* list)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    QString text;
    for (int row = 0; row < list->count(); ++row) {
        const QString item = list->item(row)->text();
        if (const int w = metrics.horizontalAdvance(item); w > widest) {
            widest = w;
            text = item;
        }
    }
    if (text.isEmpty())
        return;
    int needed = CellWidthFor(list, text) + 2 * list->frameWidth()
                 + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // What the window puts around the list stays on the screen too; past that, the list scrolls.
    // The window may not be shown yet: its layout gives the list its place first.
    if (QLayout* layout = list->window()->layout())
        layout->activate();
    if (const QScreen* screen = list->screen()) {
        const int around = std::max(0, list->window()->width() - list->width());
        needed = std::min(needed, screen->availableGeometry().width() - around);
    }
    if (needed > list->minimumWidth())
        list->setMinimumWidth(needed);
}
