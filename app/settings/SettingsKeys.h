#pragma once

#include <QStringView>

// Every section and key of "MyIni.ini", in one place. The names are the file's format: files
// written by earlier versions, and by hand, rely on them as they stand.
namespace veltro::settingskeys {

struct Key
{
    QStringView section;
    QStringView name;
};

// The window's place and size, written on closing.
inline constexpr QStringView SizeSection = u"Size";
inline constexpr Key Top{SizeSection, u"Top"};
inline constexpr Key Left{SizeSection, u"Left"};
inline constexpr Key Width{SizeSection, u"Wh"};
inline constexpr Key Height{SizeSection, u"Hh"};

// The audio language boxes and the other language's code, written on closing.
inline constexpr QStringView LanguagesSection = u"LngCheck";
inline constexpr Key Russian{LanguagesSection, u"Rus"};
inline constexpr Key Ukrainian{LanguagesSection, u"Ukr"};
inline constexpr Key Belarusian{LanguagesSection, u"Bel"};
inline constexpr Key Other{LanguagesSection, u"Oth"};
inline constexpr Key OtherText{LanguagesSection, u"OthText"};

// The sites' addresses and the pinned layout: read at start, the section written back only when
// it was there.
inline constexpr QStringView SitesSection = u"Sites";
inline constexpr Key ChartSite{SitesSection, u"ChartSite"};
inline constexpr Key ChartHome{SitesSection, u"ChartHome"};
inline constexpr Key MakersSite{SitesSection, u"MakersSite"};
inline constexpr Key BannerPage{SitesSection, u"BannerPage"};
inline constexpr Key Layout{SitesSection, u"Layout"};
// How the program behaves towards the sites: read only, never written.
inline constexpr Key UserAgent{SitesSection, u"UserAgent"};
inline constexpr Key Pause{SitesSection, u"Pause"};

// The window's language, and how much of a base a fresh page may drop: read only, never written.
inline constexpr QStringView OptionsSection = u"Options";
inline constexpr Key WindowLanguage{OptionsSection, u"Language"};
inline constexpr Key LossGuard{OptionsSection, u"LossGuard"};

// The receivers' lists: the SAT>IP server (HOST or HOST:PORT) and its source (src=) that
// playlists name. Written when the user names them, at the window's first such export; the
// window's closing leaves the section as it is.
inline constexpr QStringView ReceiversSection = u"Receivers";
inline constexpr Key SatIpServer{ReceiversSection, u"SatIpServer"};
inline constexpr Key SatIpSource{ReceiversSection, u"SatIpSource"};

} // namespace veltro::settingskeys
