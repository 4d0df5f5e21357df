#include "app/window/FindBar.h"

#include "app/kit/Theme.h"
#include "app/ui/TextsLanguage.h"
#include "table/FindFilterModel.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr int EditWidth = 150;
constexpr int Inset = 2; // from the corner of the rows, so that the table's frame stays in sight

} // namespace

FindBar::FindBar(QAbstractItemView& table, FindFilterModel& filter)
    : QFrame(&table), m_table(table), m_rows(table.viewport()), m_filter(filter)
{
    setObjectName(u"FindBar"_s);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The table's large bold font is for its rows.
    setFont(theme::windowFont());

    m_editFind = new QLineEdit(this);
    m_editFind->setObjectName(u"EditFind"_s);
    m_editFind->setPlaceholderText(tr("Найти"));
    m_editFind->setFixedWidth(EditWidth);
    m_editFind->installEventFilter(this);

    m_labelFound = new QLabel(this);
    m_labelFound->setObjectName(u"LabelFound"_s);
    // Room for the largest count, so that the bar keeps its place while the count changes.
    m_labelFound->setMinimumWidth(m_labelFound->fontMetrics().horizontalAdvance(
        tr("%1 из %2").arg(textsLocale().toString(99999), textsLocale().toString(99999))));

    m_close = new QToolButton(this);
    m_close->setObjectName(u"ButtonFindClose"_s);
    m_close->setText(u"×"_s);
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setToolTip(tr("Закрыть"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(m_editFind);
    row->addWidget(m_labelFound);
    row->addWidget(m_close);

    connect(m_editFind, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter.setText(text);
        showCount();
    });
    connect(m_close, &QToolButton::clicked, this, &FindBar::dismiss);

    // The count follows every change of the rows, a new scan or an opened base included; rows
    // the filter hides change only the source's count.
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(&m_filter), m_filter.sourceModel()}) {
        if (!model)
            continue;
        connect(model, &QAbstractItemModel::rowsInserted, this, &FindBar::showCount);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FindBar::showCount);
        connect(model, &QAbstractItemModel::modelReset, this, &FindBar::showCount);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FindBar::showCount);
    }
    m_rows->installEventFilter(this);
    hide();

    // Anywhere in the table's window: Ctrl+F, and whatever else the platform finds with. The
    // table holds the shortcut, since a hidden widget's shortcuts do not fire.
    auto* find = new QShortcut(&m_table);
    QList<QKeySequence> findKeys = QKeySequence::keyBindings(QKeySequence::Find);
    if (const QKeySequence ctrlF(Qt::CTRL | Qt::Key_F); !findKeys.contains(ctrlF))
        findKeys.prepend(ctrlF);
    find->setKeys(findKeys);
    connect(find, &QShortcut::activated, this, &FindBar::open);
}

void FindBar::open()
{
    if (isHidden()) {
        show();
        place();
        raise();
    }
    m_editFind->setFocus(Qt::ShortcutFocusReason);
    m_editFind->selectAll();
}

void FindBar::dismiss()
{
    m_editFind->clear();
    hide();
    m_table.setFocus(Qt::OtherFocusReason);
    // The row the user stood on while finding stays in sight among all the rows again.
    if (const QModelIndex current = m_table.currentIndex(); current.isValid())
        m_table.scrollTo(current);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rows && event->type() == QEvent::Resize) {
        place();
    } else if (watched == m_editFind && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        dismiss();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void FindBar::place()
{
    if (isHidden())
        return;
    const QRect rows = m_rows->geometry();
    const QSize size = sizeHint();
    move(rows.right() + 1 - Inset - size.width(), rows.top() + Inset);
    resize(size);
}

void FindBar::showCount()
{
    if (!m_filter.isFiltering()) {
        m_labelFound->clear();
        return;
    }
    const int all = m_filter.sourceModel() ? m_filter.sourceModel()->rowCount() : 0;
    const QLocale numbers = textsLocale();
    m_labelFound->setText(tr("%1 из %2").arg(numbers.toString(m_filter.rowCount()), numbers.toString(all)));
}

} // namespace veltro
