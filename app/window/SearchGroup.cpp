/*
 * Builds the search column of the main window: the satellite list, the language boxes, the
 * provider filter, the links and, at the foot, the progress bar and scan button. Controls are
 * placed at fixed coordinates and the ones used elsewhere are kept in m_controls. The class sets
 * their first states but connects no signals, so their behaviour comes from whoever uses
 * m_controls. Only the three controls at the foot move when the column changes height.
 */
#include "app/window/SearchGroup.h"

#include "app/kit/Bevel.h"
#include "app/kit/ChannelTableView.h"
#include "app/kit/ImageBox.h"
#include "app/kit/PlacedControls.h"
#include "app/kit/Theme.h"
#include "app/window/LanguageBoxes.h"
#include "resources/Pictures.h"
#include "scan/SatelliteTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace veltro {

using namespace Qt::StringLiterals;

namespace {

// The picture size given for each flag; the boxes that hold the flags are larger, such as 24 by
// 18.
constexpr QSize FlagSize{18, 12};

// Controls at the column's foot keep the distance to its bottom edge that they have in the
// designed window.
constexpr int DesignedHeight = 464;
constexpr int Bevel4Top = 384;
constexpr int ProgressBarTop = 399;
constexpr int ScanButtonTop = 420;

ImageBox* flag(QWidget* parent, const QString& name, QStringView picture, QRect geometry)
{
    return placed(new ImageBox(picturePath(picture), FlagSize, ImageBox::Fit::NaturalSize, parent), name, geometry);
}

} // namespace

// Creates the controls from top to bottom. The order matters where they overlap, since a later
// sibling is drawn over an earlier one.
SearchGroup::SearchGroup(const QString& makersAddress, QWidget* parent) : QGroupBox(tr("Критерии поиска"), parent)
{
    setObjectName(u"GroupBox1"_s);
    setProperty(theme::SectionProperty, u"GROUPBOX"_s);
    setFixedWidth(Width);

    placedLabel(this, u"Label1"_s, tr("Название спутника:"), {8, 24, 102, 13});

    QComboBox* satellites = placed(new QComboBox(this), u"CmbBoxURL"_s, {3, 40, 162, 22});
    // The font before the entries: a new font lays out every entry of the list again, at once.
    satellites->setFont(theme::satelliteFont());
    // One entry for each satellite, in the table's order: ScanCommand uses the list's index to
    // look the satellite up again, so entries must not be sorted, skipped or inserted here.
    for (const Satellite& satellite : satelliteTable())
        satellites->addItem(shownName(satellite));
    satellites->setMaxVisibleItems(14);
    satellites->setToolTip(tr("Список спутников"));
    // The column starts on the first entry, for which ScanCommand::scan() requests no chart.
    satellites->setCurrentIndex(0);
    m_controls.satellites = satellites;

    placed(new Bevel(Bevel::Edge::Top, this), u"Bevel1"_s, {8, 72, 153, 9});
    placedLabel(this, u"Label2"_s, tr("Каналы:"), {8, 80, 42, 13});
    placedLabel(this, u"sLabel1"_s, tr("Фон списка"), {68, 80, 62, 13});
    buildLanguageBoxes();

    placed(new Bevel(Bevel::Edge::Top, this), u"Bevel2"_s, {3, 191, 153, 9});
    m_controls.filterOn = placedCheckBox(this, u"CheckBoxFilterON"_s, tr("Применить фильтр"), {8, 196, 122, 19});
    m_controls.ntv = placedCheckBox(this, u"CheckBoxNTV"_s, tr("НТВ"), {24, 215, 47, 19});
    // The filter box starts unticked, so both provider boxes start disabled, the same rule that
    // ScanHold::end() applies after a scan.
    m_controls.ntv->setEnabled(false);
    m_controls.tri = placedCheckBox(this, u"CheckBoxTri"_s, tr("Триколор"), {24, 238, 74, 19});
    m_controls.tri->setEnabled(false);
    buildLinks(makersAddress);

    // Kept in a member, unlike the other two bevels, because resizeEvent() has to move it.
    m_bevel4 = placed(new Bevel(Bevel::Edge::Top, this), u"Bevel4"_s, {13, Bevel4Top, 153, 9});
    QProgressBar* progress = placed(new QProgressBar(this), u"ProgressBarReadCash"_s, {11, ProgressBarTop, 152, 15});
    // A range for the idle bar only; ScanCommand sets another from the number of rows when a page
    // is read.
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);
    progress->setProperty(theme::SectionProperty, u"GAUGE"_s);
    m_controls.progress = progress;

    // The caption's first letter is a Latin C, as the program has always shown it.
    m_controls.scan = pictureButton(this, u"BitBtnGo"_s, tr("Cканирование"), u"buttons/scan.svg", "BUTTON",
                                    {12, ScanButtonTop, 153, 36});
}

// The language boxes with their flags, and beside them the list's background.
void SearchGroup::buildLanguageBoxes()
{
    m_controls.rus = placedCheckBox(this, u"CheckBoxRus"_s, u"Rus"_s, {3, 99, 44, 19});
    m_controls.rus->setToolTip(tr("Русские"));
    // The one language ticked at the start, so a first scan is not refused for want of a language.
    m_controls.rus->setChecked(true);
    flag(this, u"Image2"_s, u"flags/ru.svg", {47, 103, 24, 18});

    QComboBox* background = placed(new QComboBox(this), u"sComboBoxColor"_s, {68, 99, 97, 22});
    background->addItems({tr("Белый"), tr("Панель"), tr("Скин")});
    // The enumerator is used as an index, so the entries above must stand in the order of
    // ChannelTableView::Background.
    background->setCurrentIndex(int(ChannelTableView::Background::Panel));
    m_controls.background = background;

    m_controls.ukr = placedCheckBox(this, u"CheckBoxUkr"_s, u"Ukr"_s, {3, 119, 42, 19});
    m_controls.ukr->setToolTip(tr("Украинские"));
    flag(this, u"Image3"_s, u"flags/ua.svg", {47, 123, 24, 17});

    m_controls.bel = placedCheckBox(this, u"CheckBoxBel"_s, u"Bel"_s, {3, 143, 40, 19});
    m_controls.bel->setToolTip(tr("Белорусские"));
    flag(this, u"Image4"_s, u"flags/by.svg", {47, 144, 22, 18});

    // This box has no caption: the code field beside it, at the same height, says which language
    // it stands for.
    m_controls.other = placedCheckBox(this, u"CheckBoxOth"_s, QString(), {3, 168, 17, 15});
    m_controls.other->setToolTip(tr("Другой язык"));

    QLineEdit* otherCode = placed(new QLineEdit(this), u"EditOther"_s, {24, 168, 33, 21});
    otherCode->setMaxLength(LanguageBoxes::OtherCodeLength);
    otherCode->setToolTip(tr("Здесь можно указать любой другой язык"));
    // Disabled to match its box, which starts unticked.
    otherCode->setEnabled(false);
    // The field gets a white background of its own instead of the one it would take from the
    // theme.
    theme::setOwnBackground(*otherCode, theme::whiteBackground());
    m_controls.otherCode = otherCode;
}

// The makers' logo and address, and the chart site's logo.
void SearchGroup::buildLinks(const QString& makersAddress)
{
    // The picture's size is given as 300 by 75 but its box is 163 by 51, so Stretch changes its
    // proportions, from 4 to 1 to about 3.2 to 1.
    ImageBox* makersLogo =
        placed(new ImageBox(picturePath(u"logos/veltro.svg"), {300, 75}, ImageBox::Fit::Stretch, this), u"Image1"_s,
               {0, 261, 163, 51});
    makersLogo->setCursor(Qt::PointingHandCursor);
    m_controls.makersLogo = makersLogo;

    // Created after the logo so that it is drawn over the logo's bottom edge.
    QLabel* address = placed(new QLabel(makersAddress, this), u"LabelURL"_s, {38, 299, 147, 13});
    // The label covers y from 299 to 312, and the logo ends at 261 + 51 = 312, so the text lies
    // within the logo's last 13 pixels.
    address->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    address->setCursor(Qt::PointingHandCursor);
    address->setToolTip(tr("Перейти на сайт"));
    m_controls.makersAddress = address;

    // Three pixels wider than designed: the free fonts set this text a little wider.
    placedLabel(this, u"sLabel2"_s, tr("Информация предоставлена"), {17, 318, 149, 21});
    // Here the box has the picture's own size, 88 by 31, so nothing is distorted.
    ImageBox* chartLogo =
        placed(new ImageBox(picturePath(u"logos/chart-site.svg"), {88, 31}, ImageBox::Fit::Stretch, this), u"Image5"_s,
               {42, 331, 88, 31});
    chartLogo->setCursor(Qt::PointingHandCursor);
    chartLogo->setToolTip(tr("Перейти на сайт"));
    m_controls.chartLogo = chartLogo;
}

// Qt holds back the resize event of a hidden widget until it is shown, so the width set in the
// constructor does not bring control here before the three pointers are filled.
void SearchGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    const int bottom = height();
    // Only y changes. In a column 600 high the scan button goes to 600 - (464 - 420) = 556, the
    // progress bar to 535 and the bevel to 520; at 464 all three are back at their designed tops.
    // Naming the type of the first pair lets the others be written in braces, with their pointers
    // converted to QWidget*.
    for (auto [control, designedTop] : {std::pair<QWidget*, int>{m_bevel4, Bevel4Top},
                                        {m_controls.progress, ProgressBarTop},
                                        {m_controls.scan, ScanButtonTop}})
        control->move(control->x(), bottom - (DesignedHeight - designedTop));
}

} // namespace veltro
