#pragma once

#include "scan/ChartLayout.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace veltro {

// The layouts a chart page may be read by: the built-in descriptions, and those the user put
// as *.json into the "Layouts" folder of the files folder (one with a built-in's name takes its
// place). One of them may be pinned; otherwise each page is read by the one that fits it best.
class ChartLayouts
{
    Q_DECLARE_TR_FUNCTIONS(ChartLayouts)

public:
    static constexpr QStringView FolderName = u"Layouts";

    // The built-in descriptions alone, shared by every parser made without others.
    static std::shared_ptr<const ChartLayouts> builtIn();
    // The built-in descriptions and the user's in `folder` (which need not exist); `pinned` is
    // the name of the one to read every page by, empty for the choice per page.
    static ChartLayouts load(const QString& folder, const QString& pinned);

    // Puts a description beside the others, in place of one of the same name.
    void add(ChartLayout layout);
    // Reads a description file and adds it; when it cannot be used, says so in problems().
    void addFile(const QString& path);
    // Pins the named description; an unknown name is a problem and leaves the choice per page.
    void pin(const QString& name);

    const QList<ChartLayout>& layouts() const { return m_layouts; }
    // The pinned description, or none.
    const ChartLayout* pinned() const;
    // What could not be used, one message a file or setting, for the user.
    const QStringList& problems() const { return m_problems; }
    // The cells that the quick reading of a page must give for any of the descriptions.
    const CellsToRead& cellsToRead() const { return m_cells; }

private:
    QList<ChartLayout> m_layouts;
    QString m_pinned;
    QStringList m_problems;
    CellsToRead m_cells;
};

} // namespace veltro
