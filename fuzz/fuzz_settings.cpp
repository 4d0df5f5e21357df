// "MyIni.ini" lies next to the program and users edit it by hand: whatever its bytes, reading
// the settings, writing them back and reading them again must neither crash nor hang, and
// writing a file back a second time must not change it any further.
#include "app/settings/IniFile.h"
#include "app/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

const QString& settingsPath()
{
    static const QTemporaryDir dir;
    static const QString path = [] {
        if (!dir.isValid())
            std::abort();
        return dir.filePath(veltro::SettingsFile::fileName());
    }();
    return path;
}

bool operator==(const veltro::StoredSettings& a, const veltro::StoredSettings& b)
{
    const auto& p = a.placement;
    const auto& q = b.placement;
    const auto& l = a.languages;
    const auto& m = b.languages;
    return p.top == q.top && p.left == q.left && p.width == q.width && p.height == q.height && l.rus == m.rus &&
           l.ukr == m.ukr && l.bel == m.bel && l.oth == m.oth && l.otherText == m.otherText &&
           a.sites.chartSite == b.sites.chartSite && a.sites.chartHome == b.sites.chartHome &&
           a.sites.makersSite == b.sites.makersSite && a.sites.bannerPage == b.sites.bannerPage;
}

QByteArray describe(const veltro::StoredSettings& s)
{
    const auto& p = s.placement;
    const auto& l = s.languages;
    return QString::asprintf("top %d left %d width %d height %d rus %d ukr %d bel %d oth %d other ", p.top, p.left,
                             p.width, p.height, l.rus, l.ukr, l.bel, l.oth)
               .toUtf8() +
           l.otherText.toUtf8().toHex(' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const veltro::IniFile ini = veltro::IniFile::fromBytes(bytes);
    (void)ini.value(u"Size", u"Top");
    const QByteArray written = ini.toBytes();
    if (veltro::IniFile::fromBytes(written).toBytes() != written)
        std::abort(); // a file written back must stay as it is when written back again

    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    const veltro::SettingsFile settings(settingsPath());
    const veltro::WindowPlacement current{116, 203, 866, 503};
    const veltro::StoredSettings stored = settings.read(current);
    settings.write(stored);
    // The settings written are the settings read back.
    if (const veltro::StoredSettings again = settings.read(current); !(again == stored)) {
        std::fprintf(stderr, "read:      %s\nread back: %s\n", describe(stored).constData(),
                     describe(again).constData());
        std::abort();
    }
    return 0;
}
