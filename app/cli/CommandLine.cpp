/*
 * Turns the process arguments into one command and runs it to an exit status. The raw arguments
 * are looked through first, to choose between this path and the window. After that the order is
 * fixed: application object, configuration, translations, and only then the parser, whose texts
 * are worded as they are handed over. Reading a page and showing history are plain calls that
 * return their status, while scanning and checking start an object that works from the event loop
 * and ends it with its status. Arguments refused here are reported on the error stream and give
 * NotChecked.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/CheckCommand.h"
#include "app/cli/HistoryCommand.h"
#include "app/cli/ReadCommand.h"
#include "app/cli/ScanListCommand.h"
#include "app/cli/ScanRequest.h"
#include "app/ui/QtTranslations.h"
#include "platform/desktop/Console.h"
#include "veltro/BuildSettings.h"
#include "watch/WatchedSatellites.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    // Free functions have no class to take tr() from, so this struct lends them one. Translations
    // are looked up by this context name: renaming it would leave the texts below untranslated
    // until the catalogue is changed too.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The words that keep the window from opening. A new command has to be added here as well as to
// the parser, or its option alone would not lead to runCommandLine().
constexpr std::array<std::string_view, 7> CommandOptions{"--check", "--scan",     "--history", "--read",
                                                         "--help",  "--help-all", "--version"};

// The first argument that is written as an option but is none of the parser's, as written ("--chek",
// "-platform"); the parser itself would name it without its dashes, or cut "-platform" into letters.
QString unknownOption(const QStringList& arguments, const QCommandLineParser& parser)
{
    // Index 0 is the program's own name. Everything after a bare "--" is positional by convention,
    // so the search ends there.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            break;
        // A lone "-" is an ordinary argument, not an option without a name.
        if (!argument.startsWith(u'-') || argument.size() < 2)
            continue;
        // The parser lists unknown names without dashes or value, so the argument is cut down the
        // same way before it is looked up: "--chek=1" becomes "chek=1" and then "chek", while the
        // message still shows "--chek=1".
        QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
        name = name.left(name.indexOf(u'=') < 0 ? name.size() : name.indexOf(u'='));
        if (parser.unknownOptionNames().contains(name.toString()))
            return argument;
    }
    // Empty when parsing failed for another reason, such as an option without its value; the
    // caller then shows the parser's own error text.
    return parser.unknownOptionNames().value(0);
}

QString knownPositions()
{
    QStringList positions;
    for (const Satellite& satellite : satelliteTable()) {
        // Entries with a negative position are left out of the list offered to the user.
        if (satellite.position >= 0)
            positions.append(QString::number(satellite.position));
    }
    return positions.join(QStringLiteral(", "));
}

// The satellites of the positions given, each once, in the order given; none when one of
// them is not a position of the list (said on err).
std::optional<QList<Satellite>> satellitesAt(const QStringList& positions, QTextStream& err)
{
    QList<Satellite> satellites;
    for (const QString& text : positions) {
        bool isNumber = false;
        const int position = text.toInt(&isNumber);
        // The flag matters because toInt() gives 0 for text that is no number, and "abc" would
        // otherwise be looked up as position 0.
        const std::optional<Satellite> satellite = isNumber ? satelliteAtPosition(position) : std::nullopt;
        if (!satellite) {
            err << Texts::tr("Неизвестная позиция спутника: %1. Позиции списка: %2.").arg(text, knownPositions())
                << Qt::endl;
            return std::nullopt;
        }
        // Compared by the position found, not by the text typed, so "13 36 013" gives 13 and 36,
        // each where it first stood.
        const bool seen = std::any_of(satellites.cbegin(), satellites.cend(),
                                      [&](const Satellite& s) { return s.position == satellite->position; });
        if (!seen)
            satellites.append(*satellite);
    }
    // No positions give an empty list, which is not a refusal: CheckCommand::start() takes it as
    // every satellite that has a base. runScan() turns the empty case away before it calls this.
    return satellites;
}

// "--scan POSITION...": the request is made sure of before anything is downloaded.
int runScan(const AppConfig& config, const QStringList& positions, const ScanRequest& request, QTextStream& out,
            QTextStream& err)
{
    if (positions.isEmpty()) {
        err << Texts::tr("Укажите позиции спутников, например veltro --scan 13 36. Позиции списка: %1.")
                   .arg(knownPositions())
            << Qt::endl;
        return NotChecked;
    }
    const std::optional<QList<Satellite>> satellites = satellitesAt(positions, err);
    if (!satellites)
        return NotChecked;
    // The plan depends on how many satellites there are, so it is made from the list already freed
    // of repeats, not from the count of arguments typed.
    const std::optional<ScanPlan> plan = planScan(config, request, satellites->size(), err);
    if (!plan)
        return NotChecked;
    ScanListCommand command(config, out, err);
    // Queued, so that exit() is called from within the running loop. Called directly from start(),
    // before exec() has begun, it would have no effect and the program would wait for ever.
    QObject::connect(&command, &ScanListCommand::finished, QCoreApplication::instance(), &QCoreApplication::exit,
                     Qt::QueuedConnection);
    command.start(*satellites, *plan);
    // Returns the status that finished() handed to exit(). The command is a local object and lives
    // on because exec() does not return before then.
    return QCoreApplication::exec();
}

} // namespace

// Works on the raw arguments, so it needs no application object. Each argument is compared whole
// and at any place in the line; index 0, the program's path, is skipped.
bool wantsCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::find(CommandOptions.begin(), CommandOptions.end(), std::string_view(argv[i])) != CommandOptions.end())
            return true;
    }
    return false;
}

int runCommandLine(int argc, char* argv[], const std::function<AppConfig()>& makeConfig)
{
    // Before anything is written, Qt's own warnings included.
    useStartingConsole();
    // Comes before makeConfig(), which relies on the application to find the program's folder.
    // Being declared first, it is also destroyed last, after the parser, the streams and the
    // command that use it.
    QCoreApplication application(argc, argv);
    // The same short name as the window, so that both find the same files folder.
    QCoreApplication::setApplicationName(QStringLiteral("veltro"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(build::version));
    // Found before the first text is worded: the help, the messages, the layout descriptions'
    // problems and the report are in the window's language.
    AppConfig config = makeConfig();
    const auto texts = installChosenTranslations(config.storedLanguage);
    config.readLayouts();

    // Both streams are declared before the commands, which keep references to them, and so outlive
    // them.
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    // "-platform" is one unknown option, not the letters p, l, a, t, f, o, r and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Texts::tr("Без аргументов Veltro открывает своё окно. С --check проверяет, что изменилось на спутниках\n"
                  "со времени сохранения их баз, и пишет каждый изменившийся канал в стандартный вывод.\n"
                  "Код выхода: 0 - изменений нет, 1 - есть изменения, 2 - спутник не удалось проверить,\n"
                  "3 - страница не вызывает доверия (с ней ушло бы слишком много каналов базы): база и история\n"
                  "не тронуты.\n"
                  "Из нескольких спутников выход берёт наибольший код.\n"
                  "С --scan сканирует спутники и пишет их каналы одним списком для приёмника или плеера:\n"
                  "veltro --scan 13 36 --format vdr --output channels.conf. Код выхода: 0 - список записан,\n"
                  "2 - спутник не удалось отсканировать (список остальных записан) или запрос неверен."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // A switch without a value: the positions after it are read as positional arguments, which
    // lets one option take none, one or several, as in "--check 13 36". The history and scan
    // options work the same way.
    const QCommandLineOption check(
        QStringLiteral("check"),
        Texts::tr("Проверить спутники: все, у которых есть база, или только указанные позиции."));
    parser.addOption(check);
    const QCommandLineOption history(
        QStringLiteral("history"),
        Texts::tr(
            "Показать историю: без позиции - спутники, у которых она есть, с позицией - что менялось на спутнике."));
    const QCommandLineOption since(QStringLiteral("since"), Texts::tr("История с этого дня."),
                                   QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption until(QStringLiteral("until"), Texts::tr("История по этот день."),
                                   QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({history, since, until});
    // Reading a saved page.
    const QCommandLineOption read(QStringLiteral("read"),
                                  Texts::tr("Прочитать сохранённую страницу таблицы каналов и вывести таблицу. "
                                            "Код выхода: 0 - таблица, 2 - это не таблица каналов."),
                                  QStringLiteral("FILE"));
    // This option and the format are shared by reading and scanning, so each command is handed the
    // same parsed value and gives it its own meaning.
    const QCommandLineOption readLanguages(
        QStringLiteral("languages"),
        Texts::tr("Для --read и --scan: коды языков через запятую (rus,ukr,bel; другой код - поле «другой»); "
                  "без него - языки, выбранные в окне."),
        QStringLiteral("CODES"));
    const QCommandLineOption readLayout(QStringLiteral("layout"),
                                        Texts::tr("Для --read: имя описания вида страницы; без него - подходящее."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption readFormat(
        QStringLiteral("format"),
        Texts::tr("Для --read: json (по умолчанию) или csv - строки файла экспорта. Для --scan: csv (по "
                  "умолчанию, строки файла экспорта), json, m3u (SAT>IP), enigma2, vdr или dvbv5."),
        QStringLiteral("FORMAT"));
    parser.addOptions({read, readLanguages, readLayout, readFormat});
    // Scanning into a receiver's list.
    const QCommandLineOption scan(
        QStringLiteral("scan"), Texts::tr("Отсканировать спутники указанных позиций и вывести их каналы одним списком, "
                                          "спутник за спутником в указанном порядке."));
    const QCommandLineOption output(
        QStringLiteral("output"),
        Texts::tr("Для --scan: записать список в этот файл (для enigma2 - в эту папку: lamedb и букеты; строки "
                  "для bouquets.tv выводятся) целиком или не записывать вовсе; без него - в стандартный вывод."),
        QStringLiteral("PATH"));
    const QCommandLineOption satIpServer(
        QStringLiteral("satip-server"),
        Texts::tr("Для --scan --format m3u: сервер SAT>IP; без него - ключ SatIpServer раздела [Receivers]."),
        QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption satIpSource(
        QStringLiteral("satip-source"),
        Texts::tr("Для --scan --format m3u: вход сервера (src) для каждого спутника через запятую; без него - ключ "
                  "SatIpSource раздела [Receivers] или 1."),
        QStringLiteral("N[,N...]"));
    parser.addOptions({scan, output, satIpServer, satIpSource});
    // This only words the help. The parser accepts any positional text, and whether it is a known
    // position is tested later by the command that uses it.
    parser.addPositionalArgument(QStringLiteral("POSITION"),
                                 Texts::tr("Позиция спутника в списке, например 13 или 36."),
                                 QStringLiteral("[POSITION...]"));

    // parse() only reports failure, where process() would print its own message and end the
    // program. That leaves the wording and the exit status to this function, and it is why help
    // and version are answered by hand below.
    if (!parser.parse(QCoreApplication::arguments())) {
        const QString unknown = unknownOption(QCoreApplication::arguments(), parser);
        err << (unknown.isEmpty() ? parser.errorText() + u' ' + Texts::tr("Справка: veltro --help")
                                  : Texts::tr("Неизвестный параметр %1. Справка: veltro --help").arg(unknown))
            << Qt::endl;
        return NotChecked;
    }
    // "--help-all" would add Qt's own options, which are the window's and mean nothing here.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return NothingChanged;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
        return NothingChanged;
    }
    // From here the first command found wins, in the order read, scan, history, check: "--check
    // --scan 13" scans. An option that was not given has an empty value, and that is what the
    // commands receive for it.
    if (parser.isSet(read))
        return readSavedPage(
            config,
            {parser.value(read), parser.value(readLanguages), parser.value(readLayout), parser.value(readFormat)}, out,
            err);
    if (parser.isSet(scan))
        return runScan(config, parser.positionalArguments(),
                       {parser.value(readLanguages), parser.value(readFormat), parser.value(output),
                        parser.value(satIpServer), parser.value(satIpSource)},
                       out, err);
    if (parser.isSet(history))
        return printHistory(config, {parser.positionalArguments(), parser.value(since), parser.value(until)}, out, err);
    // Reached when a command word was seen in the raw arguments but the parser did not take it as
    // an option: in "veltro -- --check" it is a positional argument, and the message names it.
    if (!parser.isSet(check)) {
        err << Texts::tr("Неизвестные аргументы: %1").arg(parser.positionalArguments().join(u' ')) << Qt::endl
            << Texts::tr("Справка: veltro --help") << Qt::endl;
        return NotChecked;
    }
    const std::optional<QList<Satellite>> satellites = satellitesAt(parser.positionalArguments(), err);
    if (!satellites)
        return NotChecked;

    CheckCommand command(config, out, err);
    // Queued for the same reason as in runScan(). The signal's number is already a CheckExit value
    // and becomes the result of exec() unchanged.
    QObject::connect(&command, &CheckCommand::finished, &application, &QCoreApplication::exit, Qt::QueuedConnection);
    command.start(*satellites);
    return QCoreApplication::exec();
}

} // namespace veltro
