// A top-level window of the main window's designed size: what bench/startup-time measures
// Veltro's start against. Bare, it shows nothing at all. With --text it shows one line in each
// font Veltro's window shows at start, and nothing else: the part of Veltro's start that any
// window showing that text pays (the system's font configuration read, four font engines made).
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The families Veltro's look asks for, in its order; taken from there by hand, so that this
// program links Qt Widgets and nothing else.
QFont firstInstalled(const QStringList& families, int pixelSize, bool bold)
{
    const QStringList installed = QFontDatabase::families();
    QString chosen = families.last();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            chosen = family;
            break;
        }
    }
    QFont font(chosen);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void addLine(QWidget* window, const QString& text, const QFont& font, int top)
{
    auto* line = new QLabel(text, window);
    line->setFont(font);
    line->move(8, top);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QWidget window;
    window.setWindowTitle(u"Bare window"_s);
    // MainF::DesignedClientSize.
    window.resize(850, 464);
    if (withText) {
        const QStringList sans{u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s,
                               u"sans-serif"_s};
        const QStringList serif{u"Times New Roman"_s, u"Liberation Serif"_s, u"DejaVu Serif"_s, u"serif"_s};
        application.setFont(firstInstalled(sans, 11, false));
        addLine(&window, u"Название спутника:"_s, firstInstalled(sans, 11, false), 8);
        addLine(&window, u"Cканирование"_s, firstInstalled(sans, 11, true), 28);
        addLine(&window, u"Выберите спутник"_s, firstInstalled(serif, 15, true), 48);
        addLine(&window, u"Наименование канала"_s, firstInstalled(serif, 13, true), 72);
    }
    window.show();
    return QApplication::exec();
}
