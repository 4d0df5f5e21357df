#include "app/window/FormLoadURL.h"

#include "app/kit/BadgeAnimation.h"
#include "app/kit/Theme.h"
#include "scan/PageCounters.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// What the line counts as "Kb": 15 KiB, not 1 KiB.
constexpr quint64 BytesPerStep = 15 * 1024;

constexpr QRect AnimateCopyPlace{0, 0, 164, 39};
constexpr QRect LabelStatusPlace{0, 52, 164, 13};

QString pageNumber(quint8 number)
{
    return QString::number(uint(number));
}

} // namespace

FormLoadURL::FormLoadURL(QWidget& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_mainWindow(mainWindow)
{
    setObjectName(u"FormLoadURL"_s);
    setWindowTitle(u"FormLoadURL"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFont(theme::windowFont());
    setFixedSize(ClientSize);

    m_animateCopy = new BadgeAnimation(this);
    m_animateCopy->setObjectName(u"AnimateCopy"_s);
    m_animateCopy->setGeometry(AnimateCopyPlace);

    m_labelStatus = new QLabel(statusText(0, PageCounters{}), this);
    m_labelStatus->setObjectName(u"LabelStatus"_s);
    m_labelStatus->setGeometry(LabelStatusPlace);
    m_labelStatus->setAlignment(Qt::AlignCenter);
    // Black in every state, also should a parent window grey out its children.
    QPalette black = m_labelStatus->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_labelStatus->setPalette(black);
}

FormLoadURL::~FormLoadURL() = default;

QString FormLoadURL::statusText(quint64 bytes, const PageCounters& pages)
{
    const QString page = pages.isSet() ? pageNumber(pages.index) + u'/' + pageNumber(pages.count) : u"-/-"_s;
    return tr("Загрузка страницы: %1 Kb %2").arg(QString::number(bytes / BytesPerStep), page);
}

void FormLoadURL::downloadStarted()
{
    m_mainWindow.setEnabled(false);
    if (!m_placed)
        placeOverMainWindow();
    show();
    m_animateCopy->start();
}

void FormLoadURL::downloadProgress(quint64 bytesReceived)
{
    m_labelStatus->setText(statusText(bytesReceived, m_pages));
}

void FormLoadURL::downloadStopped(bool)
{
    m_animateCopy->stop();
}

void FormLoadURL::settle()
{
    m_mainWindow.setEnabled(true);
    if (isVisible())
        hide();
}

void FormLoadURL::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Centred over the main window's outer frame, rounding toward zero, but never left of or
// above the desktop; the place is kept for later downloads, wherever the main window goes.
void FormLoadURL::placeOverMainWindow()
{
    QWidget* main = m_mainWindow.window();
    if (!parentWidget()) {
        // Kept above the main window without being its child.
        winId();
        if (QWindow* mainHandle = main->windowHandle())
            windowHandle()->setTransientParent(mainHandle);
    }
    const QRect mainFrame = main->frameGeometry();
    const QRect ownFrame = frameGeometry();
    QPoint place(mainFrame.left() + (mainFrame.width() - ownFrame.width()) / 2,
                 mainFrame.top() + (mainFrame.height() - ownFrame.height()) / 2);
    if (const QScreen* screen = main->screen()) {
        const QRect desktop = screen->availableVirtualGeometry();
        place = {std::max(place.x(), desktop.left()), std::max(place.y(), desktop.top())};
    }
    move(place);
    m_placed = true;
}

} // namespace veltro
