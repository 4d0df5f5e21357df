#include "app/window/TableGroup.h"

#include "app/banner/Banner.h"
#include "app/banner/BannerPlugin.h"
#include "app/banner/BannerStill.h"
#include "app/kit/Bevel.h"
#include "app/kit/ChannelTableView.h"
#include "app/kit/PictureIcon.h"
#include "app/kit/PlacedControls.h"
#include "app/kit/Theme.h"
#include "app/window/FindBar.h"
#include "table/ChannelTableModel.h"
#include "table/FindFilterModel.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

constexpr int Panel1Height = 92;
constexpr int Margin = 2;
constexpr int Top = 16; // room for the satellite's name, which a scan writes as the caption
constexpr int BannerWidth = 362;
constexpr QRect LabelChannelsGeometry(4, 6, 92, 37); // above the Save button, beside the history
// Between the counts and the check, above the Compare button: a small picture over its caption.
constexpr QRect HistoryButtonGeometry(100, 6, 52, 37);
constexpr QSize HistoryPictureSize{16, 16};

} // namespace

TableGroup::TableGroup(ChannelTableModel& table, const BannerSource& banner, QWidget* parent) : QGroupBox(parent)
{
    setObjectName(u"GroupBoxTabl"_s);
    setProperty(theme::SectionProperty, u"GROUPBOX"_s);

    // What the table shows of the channel table: all of it, or what the find field finds.
    auto* findFilter = new FindFilterModel(this);
    findFilter->setSourceModel(&table);
    m_controls.table = new ChannelTableView(this);
    m_controls.table->setModel(findFilter);
    new FindBar(*m_controls.table, *findFilter);

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(u"Panel1"_s);
    m_panel1->setProperty(theme::SectionProperty, u"PANEL"_s);
    m_panel1->installEventFilter(this);
    buildPanel();
    buildBanner(banner);
}

// The strip under the table: the base commands, the counts, the check and the history.
void TableGroup::buildPanel()
{
    Controls& c = m_controls;
    c.save =
        pictureButton(m_panel1, u"BitBtnSave"_s, tr("Сохранить"), u"buttons/save.svg", "BUTTON_BIG", {4, 48, 96, 37});
    c.save->setToolTip(tr("Сохранить таблицу"));
    c.save->setEnabled(false);
    c.compare = pictureButton(m_panel1, u"BitBtnOpen"_s, tr("Сравнить"), u"buttons/compare.svg", "BUTTON_BIG",
                              {106, 48, 96, 37});
    c.compare->setToolTip(tr("Сравнить эти значения с предыдущими"));
    c.compare->setEnabled(false);
    c.exportButton =
        pictureButton(m_panel1, u"BitBtnExp"_s, tr("Экспорт"), u"buttons/export.svg", "BUTTON_BIG", {208, 47, 96, 37});
    c.exportButton->setToolTip(tr("Экспортировать в файл"));
    c.exportButton->setEnabled(false);
    placed(new Bevel(Bevel::Edge::Left, m_panel1), u"Bevel3"_s, {310, 6, 5, 80});

    c.counts = placedLabel(m_panel1, u"LabelChannels"_s, QString(), LabelChannelsGeometry);
    c.counts->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // "3 708 каналов, 412 на ваших языках" takes two lines beside the check button.
    c.counts->setWordWrap(true);
    // Above the Compare and Export buttons, in the strip the panel leaves free beside the counts:
    // every satellite's base against a fresh chart in one go.
    c.watch = pictureButton(m_panel1, u"BitBtnWatch"_s, tr("Проверить базы"), u"buttons/watch.svg", "BUTTON_BIG",
                            {156, 6, 148, 37});
    c.watch->setToolTip(tr("Что изменилось на спутниках, чьи базы сохранены"));
    auto* history = placed(new QToolButton(m_panel1), u"BitBtnHistory"_s, HistoryButtonGeometry);
    history->setText(tr("История"));
    history->setToolTip(tr("Как менялись каналы спутника: график и события"));
    history->setIcon(pictureIcon(u"buttons/history.svg"));
    history->setIconSize(HistoryPictureSize);
    history->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    history->setProperty(theme::SectionProperty, u"BUTTON"_s);
    history->setEnabled(false);
    c.history = history;
}

void TableGroup::buildBanner(const BannerSource& source)
{
    m_controls.button1 = placed(new QPushButton(u"Button1"_s, m_panel1), u"Button1"_s, {240, 0, 75, 25});
    m_controls.button1->setProperty(theme::SectionProperty, u"BUTTON"_s);
    m_controls.button1->hide();

    m_sPanel1 = placed(new QLabel(u"sPanel1"_s, m_panel1), u"sPanel1"_s, {315, 0, BannerWidth, Panel1Height});
    m_sPanel1->setAlignment(Qt::AlignCenter);
    m_sPanel1->setProperty(theme::SectionProperty, u"CHECKBOX"_s);
    m_sPanel1->setAutoFillBackground(true);
    m_sPanel1->hide();
    Banner::BrowserFactorySource browsers;
    if (source.browser)
        browsers = [plugin = source.plugin]() -> BannerBrowserFactory& { return loadBannerBrowserFactory(plugin); };
    m_controls.banner = new Banner(m_sPanel1, new BannerStill(m_sPanel1), source.page, std::move(browsers), this);
}

void TableGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // Placed by hand rather than by a layout: the group's own margins depend on the style,
    // and the bottom strip has to be exactly as wide as designed for the banner to fit.
    const QRect inside = rect().adjusted(Margin, Top, -Margin, -Margin);
    m_panel1->setGeometry(inside.left(), inside.bottom() + 1 - Panel1Height, inside.width(), Panel1Height);
    m_controls.table->setGeometry(inside.left(), inside.top(), inside.width(), inside.height() - Panel1Height);
}

bool TableGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel1 && event->type() == QEvent::Resize)
        m_sPanel1->move(m_panel1->width() - BannerWidth, 0);
    return QGroupBox::eventFilter(watched, event);
}

} // namespace veltro
