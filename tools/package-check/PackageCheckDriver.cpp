// Drives the main window of the program it is loaded into, as a user would: chooses a
// satellite, ticks Russian, scans, saves the base, exports, answers the export's message and
// closes the window. Every message box's text goes to standard output, so that the caller can
// check what the program said; a box the steps do not expect, or a step that does not come,
// ends the program with a non-zero status.
//
// On Linux it is loaded with LD_PRELOAD; Windows has no such thing, and there the program is
// started with "-plugin veltro-package-check", which makes Qt load it as a generic plugin from
// the folder generic\ beside the program. Either way it starts at its loading.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A satellite whose sample chart is small, so that the scan takes a moment.
const QString Satellite = u"Hot Bird 13.0°E"_s;
constexpr auto Tick = 100ms;
constexpr auto Patience = 120s;
constexpr int FailedStatus = 3;

void say(const QString& text)
{
    std::fprintf(stdout, "package-check driver: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

class Driver : public QObject
{
public:
    explicit Driver(QObject* parent) : QObject(parent)
    {
        m_clock.start();
        m_timer.setInterval(Tick);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

private:
    enum class Step { Start, Starting, Scanning, Saving, Export, Exporting, Close, Done };

    void tick()
    {
        if (m_step == Step::Done)
            return;
        if (std::chrono::milliseconds(m_clock.elapsed()) > Patience)
            return fail(u"no progress after %1 s at step %2"_s.arg(Patience.count()).arg(int(m_step)));
        // Message boxes run their own event loop, inside the click that opened them: the timer
        // still ticks there and answers them.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return answer(box);
        if (m_step == Step::Starting || m_step == Step::Saving || m_step == Step::Exporting)
            return; // the click is still to come or under way

        QWidget* window = mainWindow();
        if (!window)
            return;
        auto* scan = child<QAbstractButton>(window, u"BitBtnGo"_s);
        auto* save = child<QAbstractButton>(window, u"BitBtnSave"_s);
        auto* exportButton = child<QAbstractButton>(window, u"BitBtnExp"_s);
        auto* satellites = child<QComboBox>(window, u"CmbBoxURL"_s);
        auto* russian = child<QCheckBox>(window, u"CheckBoxRus"_s);
        if (!scan || !save || !exportButton || !satellites || !russian)
            return fail(u"the main window lacks a control it should have"_s);

        switch (m_step) {
        case Step::Start: {
            const int entry = satellites->findText(Satellite);
            if (entry < 0)
                return fail(u"no satellite "_s + Satellite);
            satellites->setCurrentIndex(entry);
            russian->setChecked(true);
            say(u"scanning "_s + Satellite);
            m_step = Step::Starting;
            clickLater(scan, [this] {
                if (m_step == Step::Starting)
                    m_step = Step::Scanning;
            });
            return;
        }
        case Step::Scanning:
            if (!scan->isEnabled() || !save->isEnabled() || !exportButton->isEnabled())
                return;
            say(u"saving"_s);
            m_step = Step::Saving;
            clickLater(save, [this] {
                if (m_step == Step::Saving)
                    m_step = Step::Export;
            });
            return;
        case Step::Export:
            say(u"exporting"_s);
            m_step = Step::Exporting;
            clickLater(exportButton, [this] {
                if (m_step == Step::Exporting)
                    fail(u"the export said nothing"_s);
            });
            return;
        case Step::Close:
            say(u"closing"_s);
            m_step = Step::Done;
            window->close();
            return;
        case Step::Starting:
        case Step::Saving:
        case Step::Exporting:
        case Step::Done:
            return;
        }
    }

    // A click whose handler opens a message box returns only when the box is answered. Qt does
    // not fire a timer again while its own timeout is being handled, so the click is made from
    // an event of its own and the ticks go on meanwhile.
    template <typename Then> void clickLater(QAbstractButton* button, Then then)
    {
        QMetaObject::invokeMethod(
            this,
            [button = QPointer<QAbstractButton>(button), then] {
                if (button)
                    button->click();
                then();
            },
            Qt::QueuedConnection);
    }

    void answer(QMessageBox* box)
    {
        say(u"message: "_s + box->text());
        if (m_step != Step::Exporting)
            return fail(u"a message came where none was expected"_s);
        m_step = Step::Close;
        box->accept();
    }

    void fail(const QString& reason)
    {
        say(u"failed: "_s + reason);
        m_step = Step::Done;
        m_timer.stop();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QCoreApplication::exit(FailedStatus);
    }

    static QWidget* mainWindow()
    {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->objectName() == u"MainF"_s && window->isVisible())
                return window;
        }
        return nullptr;
    }

    template <typename W> static W* child(QWidget* window, const QString& name) { return window->findChild<W*>(name); }

    QTimer m_timer;
    QElapsedTimer m_clock;
    Step m_step = Step::Start;
};

void startDriver()
{
    new Driver(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

// What makes the library a plugin for Qt to load; the driver is started by its loading.
class PackageCheckPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "package-check.json")

public:
    QObject* create(const QString&, const QString&) override { return nullptr; }
};

#include "PackageCheckDriver.moc"
