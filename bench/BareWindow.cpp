// A top-level window of the main window's designed size with nothing in it: what
// bench/startup-time measures Veltro's start against.
#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Bare window"_s);
    // MainF::DesignedClientSize; not taken from there, so that this program links Qt Widgets
    // and nothing else.
    window.resize(850, 464);
    window.show();
    return QApplication::exec();
}
