/*
 * Keeps a set of page layouts, the built-in ones and those of a folder, told apart by name. load
 * copies the shared built-in set, adds the folder's files to it and then looks for the pinned
 * name. Each layout goes in through add, which also works out the cells the whole set needs. A
 * file that cannot be used becomes a message in m_problems, and the others still load.
 */
#include "scan/ChartLayouts.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

// The resource of a static library is linked only when something refers to it.
static void initChartLayoutResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay outside
    // veltro.
    Q_INIT_RESOURCE(chart_layouts);
}

namespace veltro {

namespace {

// Far beyond any description; a larger file is no description at all.
constexpr qint64 MaxDescriptionBytes = 1024 * 1024;

constexpr const char16_t* BuiltInFiles[] = {u":/layouts/rows-by-size.json", u":/layouts/table-per-transponder.json",
                                            u":/layouts/transponder-spans.json"};

} // namespace

std::shared_ptr<const ChartLayouts> ChartLayouts::builtIn()
{
    // Initialised once, at the first call, even when threads race for it. The assertion works in
    // debug builds only; otherwise a problem stays in the set and load copies it along.
    static const std::shared_ptr<const ChartLayouts> layouts = [] {
        initChartLayoutResources();
        auto builtIn = std::make_shared<ChartLayouts>();
        for (const char16_t* file : BuiltInFiles)
            builtIn->addFile(QString::fromUtf16(file));
        // The program's own descriptions are tested; a fault in one is the program's.
        Q_ASSERT(builtIn->problems().isEmpty());
        return builtIn;
    }();
    return layouts;
}

ChartLayouts ChartLayouts::load(const QString& folder, const QString& pinned)
{
    ChartLayouts layouts = *builtIn();
    const QDir dir(folder);
    // Sorted by name so that the outcome is fixed: of two files with the same layout name, the
    // later one wins.
    const QStringList files = dir.entryList({u"*.json"_s}, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    for (const QString& file : files)
        layouts.addFile(dir.filePath(file));
    // Must follow the loop, since pin looks among the layouts already added.
    if (!pinned.trimmed().isEmpty())
        layouts.pin(pinned.trimmed());
    return layouts;
}

void ChartLayouts::add(ChartLayout layout)
{
    auto present = std::find_if(m_layouts.begin(), m_layouts.end(),
                                [&layout](const ChartLayout& each) { return each.name == layout.name; });
    // A layout of the same name is replaced in its place, so a file in the folder can take over a
    // built-in one without changing the order.
    if (present != m_layouts.end())
        *present = std::move(layout);
    else
        m_layouts.append(std::move(layout));
    // Rebuilt from nothing, because the cells of a replaced layout cannot be taken out of a union.
    m_cells = {};
    for (const ChartLayout& each : m_layouts) {
        const CellsToRead cells = each.cellsToRead();
        for (int size = 0; size < CellsToRead::SizeBuckets; ++size)
            m_cells.add(size, cells.bySize[std::size_t(size)]);
        m_cells.grid = m_cells.grid || cells.grid;
        m_cells.markup = m_cells.markup || cells.markup;
    }
}

void ChartLayouts::addFile(const QString& path)
{
    QFile file(path);
    QString problem;
    std::optional<ChartLayout> layout;
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() > MaxDescriptionBytes)
        problem = tr("файл больше %1 КБ").arg(MaxDescriptionBytes / 1024);
    else
        layout = ChartLayout::fromJson(file.readAll(), &problem);
    if (layout) {
        add(std::move(*layout));
        return;
    }
    m_problems.append(tr("Описание вида страниц %1 не прочитано: %2. Страницы читаются по остальным описаниям.")
                          .arg(QDir::toNativeSeparators(path), problem));
}

void ChartLayouts::pin(const QString& name)
{
    for (const ChartLayout& layout : m_layouts) {
        if (layout.name == name) {
            m_pinned = name;
            return;
        }
    }
    QStringList names;
    for (const ChartLayout& layout : m_layouts)
        names.append(layout.name);
    m_problems.append(tr("В файле настроек в разделе [Sites] ключ Layout называет описание вида страниц «%1», а такого "
                         "нет (есть: %2). Вид каждой страницы определяется сам.")
                          .arg(name, names.join(u", "_s)));
}

const ChartLayout* ChartLayouts::pinned() const
{
    // Looked up by name each time, as a stored pointer would not survive copying the set or adding
    // to it. The pointer returned has the same limit.
    for (const ChartLayout& layout : m_layouts) {
        if (layout.name == m_pinned)
            return &layout;
    }
    return nullptr;
}

} // namespace veltro
