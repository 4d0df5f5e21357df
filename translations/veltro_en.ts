<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>BannerPlugin</name>
    <message>
        <source>Не удалось загрузить модуль баннера %1: %2</source>
        <translation>Could not load the banner module %1: %2</translation>
    </message>
    <message>
        <source>это не полный путь к файлу</source>
        <translation>this is not a full path to a file</translation>
    </message>
    <message>
        <source>это модуль Qt, но не тот, что показывает баннер</source>
        <translation>this is a Qt module, but not the one that shows the banner</translation>
    </message>
</context>
<context>
    <name>BaseCommands</name>
    <message>
        <source>Таблице нельзя верить без проверки: %1.<byte value="xd"/>Возможно, сайт прислал страницу не целиком. Если сохранить её после сравнения, ушедшие каналы пропадут из базы.<byte value="xd"/><byte value="xd"/>Всё равно сравнить?</source>
        <translation>This table should not be trusted without a look: %1.<byte value="xd"/>The site may have sent only part of the page. If it is saved after the comparison, the channels gone will be lost from the base.<byte value="xd"/><byte value="xd"/>Compare all the same?</translation>
    </message>
</context>
<context>
    <name>BaseMessages</name>
    <message>
        <source>Файл для спутника %1,<byte value="xd"/>созданный %2г., уже существует.<byte value="xd"/>Перезаписать его?</source>
        <translation>The file for the satellite %1,<byte value="xd"/>created %2, already exists.<byte value="xd"/>Overwrite it?</translation>
    </message>
    <message>
        <source>Вы не произвели сканирование каналов.</source>
        <translation>You have not scanned the channels.</translation>
    </message>
    <message>
        <source>Для спутника %1 нет более ранних записей.<byte value="xd"/>(отсутствует файл для сравнения)</source>
        <translation>There are no earlier records for the satellite %1.<byte value="xd"/>(there is no file to compare with)</translation>
    </message>
    <message>
        <source>Сравнение завершено.<byte value="xd"/>(сравнивался с датой: %1г.)<byte value="xd"/><byte value="xd"/>Изменений не обнаружено.</source>
        <translation>Comparison finished.<byte value="xd"/>(compared with the base of %1)<byte value="xd"/><byte value="xd"/>No changes found.</translation>
    </message>
    <message numerus="yes">
        <source>Сравнение завершено<byte value="xd"/>(сравнивался с датой: %1г.)<byte value="xd"/><byte value="xd"/>Найдено %n новых записей.</source>
        <translation>
            <numerusform>Comparison finished.<byte value="xd"/>(compared with the base of %1)<byte value="xd"/><byte value="xd"/>Found %n new record.</numerusform>
            <numerusform>Comparison finished.<byte value="xd"/>(compared with the base of %1)<byte value="xd"/><byte value="xd"/>Found %n new records.</numerusform>
        </translation>
    </message>
    <message>
        <source>Создан файл:<byte value="xd"/>%1</source>
        <translation>File created:<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>ChangeRows</name>
    <message>
        <source>Перемещен, был на %1</source>
        <translation>Moved, was on %1</translation>
    </message>
</context>
<context>
    <name>ChartLayout</name>
    <message>
        <source>неизвестный ключ «%1» в «%2»</source>
        <translation>unknown key “%1” in “%2”</translation>
    </message>
    <message>
        <source>нет ключа «%1» в «%2»</source>
        <translation>no key “%1” in “%2”</translation>
    </message>
    <message>
        <source>«%1.%2» должен быть объектом { }</source>
        <translation>“%1.%2” must be an object { }</translation>
    </message>
    <message>
        <source>«%1» должен быть целым числом от 0 до 1000</source>
        <translation>“%1” must be a whole number from 0 to 1000</translation>
    </message>
    <message>
        <source>«%1» должен быть строкой в кавычках</source>
        <translation>“%1” must be a string in quotes</translation>
    </message>
    <message>
        <source>«%1» должен быть списком строк [ ]</source>
        <translation>“%1” must be a list of strings [ ]</translation>
    </message>
    <message>
        <source>список «%1» пуст</source>
        <translation>the list “%1” is empty</translation>
    </message>
    <message>
        <source>ошибка в регулярном выражении «%1»: %2</source>
        <translation>error in the regular expression “%1”: %2</translation>
    </message>
    <message>
        <source>в «%1» либо «cells», либо «minCells»/«maxCells»</source>
        <translation>“%1” takes either “cells” or “minCells”/“maxCells”</translation>
    </message>
    <message>
        <source>в «%1» нет ни «cells», ни «minCells»</source>
        <translation>“%1” has neither “cells” nor “minCells”</translation>
    </message>
    <message>
        <source>в «%1» строка должна иметь хотя бы одну ячейку</source>
        <translation>in “%1” a row must have at least one cell</translation>
    </message>
    <message>
        <source>в «%1» «maxCells» меньше «minCells»</source>
        <translation>in “%1” “maxCells” is less than “minCells”</translation>
    </message>
    <message>
        <source>«%1.aloneInTable» должен быть true или false</source>
        <translation>“%1.aloneInTable” must be true or false</translation>
    </message>
    <message>
        <source>нет ключа «cell» в «%1»</source>
        <translation>no key “cell” in “%1”</translation>
    </message>
    <message>
        <source>ячейка %1 в «%2»: читаются только ячейки 0–%3</source>
        <translation>cell %1 in “%2”: only cells 0–%3 are read</translation>
    </message>
    <message>
        <source>ячейка %1 в «%2» вне строки из %3 ячеек</source>
        <translation>cell %1 in “%2” lies outside a row of %3 cells</translation>
    </message>
    <message>
        <source>«%1» называет поле «%2», которого нет в «fields»</source>
        <translation>“%1” names the field “%2”, which is not in “fields”</translation>
    </message>
    <message>
        <source>в «%1» нужна ровно одна проверка</source>
        <translation>“%1” needs exactly one check</translation>
    </message>
    <message>
        <source>в «%1» «}» без «{»</source>
        <translation>in “%1” a “}” without “{”</translation>
    </message>
    <message>
        <source>в «%1» «{» без «}»</source>
        <translation>in “%1” a “{” without “}”</translation>
    </message>
    <message>
        <source>нет ключа «name»</source>
        <translation>no key “name”</translation>
    </message>
    <message>
        <source>пустое имя «name»</source>
        <translation>the “name” is empty</translation>
    </message>
    <message>
        <source>нет ключа «text» в «transponder»</source>
        <translation>no key “text” in “transponder”</translation>
    </message>
    <message>
        <source>«channel.afterTransponder» должен быть true или false</source>
        <translation>“channel.afterTransponder” must be true or false</translation>
    </message>
    <message>
        <source>это не JSON: %1 (знак %2)</source>
        <translation>this is not JSON: %1 (character %2)</translation>
    </message>
    <message>
        <source>описание должно быть объектом { }</source>
        <translation>a description must be an object { }</translation>
    </message>
    <message>
        <source>в заголовке нет столбца «%1» (%2); в заголовке: %3</source>
        <translation>the header has no column “%1” (%2); the header holds: %3</translation>
    </message>
    <message>
        <source>«%1» должен быть именем проверки или объектом { }</source>
        <translation>“%1” must be the name of a check or an object { }</translation>
    </message>
    <message>
        <source>«%1.%2» должен быть списком номеров ячеек [ ]</source>
        <translation>“%1.%2” must be a list of cell numbers [ ]</translation>
    </message>
    <message>
        <source>«%1.read» должен быть одним из: &quot;text&quot;, &quot;class&quot;, &quot;link&quot;, &quot;image&quot;, &quot;alt&quot;, &quot;bold&quot;, &quot;italic&quot;</source>
        <translation>“%1.read” must be one of: &quot;text&quot;, &quot;class&quot;, &quot;link&quot;, &quot;image&quot;, &quot;alt&quot;, &quot;bold&quot;, &quot;italic&quot;</translation>
    </message>
    <message>
        <source>«%1»: неизвестная проверка «%2» (есть &quot;digits&quot;, &quot;number&quot;, &quot;startsWithDigit&quot; и &quot;empty&quot;)</source>
        <translation>“%1”: unknown check “%2” (there are &quot;digits&quot;, &quot;number&quot;, &quot;startsWithDigit&quot; and &quot;empty&quot;)</translation>
    </message>
    <message>
        <source>«%1.%2» должен быть true или false</source>
        <translation>“%1.%2” must be true or false</translation>
    </message>
    <message>
        <source>«cells» должен быть &quot;grid&quot; или &quot;elements&quot;</source>
        <translation>“cells” must be &quot;grid&quot; or &quot;elements&quot;</translation>
    </message>
    <message>
        <source>«encoding»: неизвестная кодировка «%1» (или &quot;declared&quot;)</source>
        <translation>“encoding”: unknown code page “%1” (or &quot;declared&quot;)</translation>
    </message>
    <message>
        <source>«%1» должен быть списком проверок полей { }</source>
        <translation>“%1” must be a list of field checks { }</translation>
    </message>
    <message>
        <source>строка транспондера без «%1»</source>
        <translation>transponder row without “%1”</translation>
    </message>
    <message>
        <source>строка канала: «%1» не похоже на своё поле</source>
        <translation>channel row: “%1” does not look like its field</translation>
    </message>
    <message>
        <source>«%1.optional» должен быть true или false</source>
        <translation>“%1.optional” must be true or false</translation>
    </message>
</context>
<context>
    <name>ChartLayouts</name>
    <message>
        <source>файл больше %1 КБ</source>
        <translation>the file is larger than %1 KB</translation>
    </message>
    <message>
        <source>Описание вида страниц %1 не прочитано: %2. Страницы читаются по остальным описаниям.</source>
        <translation>The page layout description %1 was not read: %2. Pages are read by the other descriptions.</translation>
    </message>
    <message>
        <source>В файле настроек в разделе [Sites] ключ Layout называет описание вида страниц «%1», а такого нет (есть: %2). Вид каждой страницы определяется сам.</source>
        <translation>In the settings file, the key Layout of the section [Sites] names the page layout description “%1”, and there is none of that name (there are: %2). The layout of each page is found by itself.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Неизвестная позиция спутника: %1. Позиции списка: %2.</source>
        <translation>Unknown satellite position: %1. Positions of the list: %2.</translation>
    </message>
    <message>
        <source>Проверить спутники: все, у которых есть база, или только указанные позиции.</source>
        <translation>Check the satellites: all that have a base, or only the positions given.</translation>
    </message>
    <message>
        <source>Позиция спутника в списке, например 13 или 36.</source>
        <translation>A satellite position of the list, for example 13 or 36.</translation>
    </message>
    <message>
        <source>Справка: veltro --help</source>
        <translation>Help: veltro --help</translation>
    </message>
    <message>
        <source>Неизвестные аргументы: %1</source>
        <translation>Unknown arguments: %1</translation>
    </message>
    <message>
        <source>Неизвестный параметр %1. Справка: veltro --help</source>
        <translation>Unknown option %1. Help: veltro --help</translation>
    </message>
    <message>
        <source>Показать историю: без позиции - спутники, у которых она есть, с позицией - что менялось на спутнике.</source>
        <translation>Show the history: without a position, the satellites that have one; with a position, what changed on that satellite.</translation>
    </message>
    <message>
        <source>История с этого дня.</source>
        <translation>History from this day.</translation>
    </message>
    <message>
        <source>История по этот день.</source>
        <translation>History up to this day.</translation>
    </message>
    <message>
        <source>Прочитать сохранённую страницу таблицы каналов и вывести таблицу. Код выхода: 0 - таблица, 2 - это не таблица каналов.</source>
        <translation>Read a saved chart page and print its table. Exit status: 0 a table, 2 not a channel chart.</translation>
    </message>
    <message>
        <source>Для --read: имя описания вида страницы; без него - подходящее.</source>
        <translation>For --read: the name of the layout description; without it, the one that fits.</translation>
    </message>
    <message>
        <source>Укажите позиции спутников, например veltro --scan 13 36. Позиции списка: %1.</source>
        <translation>Give the satellites&apos; positions, for example veltro --scan 13 36. Positions of the list: %1.</translation>
    </message>
    <message>
        <source>Без аргументов Veltro открывает своё окно. С --check проверяет, что изменилось на спутниках
со времени сохранения их баз, и пишет каждый изменившийся канал в стандартный вывод.
Код выхода: 0 - изменений нет, 1 - есть изменения, 2 - спутник не удалось проверить,
3 - страница не вызывает доверия (с ней ушло бы слишком много каналов базы): база и история
не тронуты.
Из нескольких спутников выход берёт наибольший код.
С --scan сканирует спутники и пишет их каналы одним списком для приёмника или плеера:
veltro --scan 13 36 --format vdr --output channels.conf. Код выхода: 0 - список записан,
2 - спутник не удалось отсканировать (список остальных записан) или запрос неверен.</source>
        <translation>Without arguments Veltro opens its window. With --check it checks what changed on the satellites
since their bases were saved, and writes every changed channel to standard output.
Exit status: 0 - no changes, 1 - something changed, 2 - a satellite could not be checked,
3 - a page is not trusted (too many of the base&apos;s channels would go with it): the base and the
history were left as they were.
Of several satellites, the highest status is the run&apos;s.
With --scan it scans the satellites and writes their channels as one list for a receiver or a player:
veltro --scan 13 36 --format vdr --output channels.conf. Exit status: 0 - the list was written,
2 - a satellite could not be scanned (the others&apos; list was written) or the request is wrong.</translation>
    </message>
    <message>
        <source>Для --read и --scan: коды языков через запятую (rus,ukr,bel; другой код - поле «другой»); без него - языки, выбранные в окне.</source>
        <translation>For --read and --scan: language codes separated by commas (rus,ukr,bel; any other code is the “other” box); without it, the languages ticked in the window.</translation>
    </message>
    <message>
        <source>Для --read: json (по умолчанию) или csv - строки файла экспорта. Для --scan: csv (по умолчанию, строки файла экспорта), json, m3u (SAT&gt;IP), enigma2, vdr или dvbv5.</source>
        <translation>For --read: json (the default) or csv, the export file’s lines. For --scan: csv (the default, the export file’s lines), json, m3u (SAT&gt;IP), enigma2, vdr or dvbv5.</translation>
    </message>
    <message>
        <source>Отсканировать спутники указанных позиций и вывести их каналы одним списком, спутник за спутником в указанном порядке.</source>
        <translation>Scan the satellites at the positions given and write their channels as one list, satellite after satellite in the order given.</translation>
    </message>
    <message>
        <source>Для --scan: записать список в этот файл (для enigma2 - в эту папку: lamedb и букеты; строки для bouquets.tv выводятся) целиком или не записывать вовсе; без него - в стандартный вывод.</source>
        <translation>For --scan: write the list into this file (for enigma2 into this folder: lamedb and the bouquets; the lines for bouquets.tv are printed), whole or not at all; without it, to standard output.</translation>
    </message>
    <message>
        <source>Для --scan --format m3u: сервер SAT&gt;IP; без него - ключ SatIpServer раздела [Receivers].</source>
        <translation>For --scan --format m3u: the SAT&gt;IP server; without it, the key SatIpServer of the section [Receivers].</translation>
    </message>
    <message>
        <source>Для --scan --format m3u: вход сервера (src) для каждого спутника через запятую; без него - ключ SatIpSource раздела [Receivers] или 1.</source>
        <translation>For --scan --format m3u: the server&apos;s input (src) of each satellite, separated by commas; without it, the key SatIpSource of the section [Receivers], or 1.</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>Появился</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Ушел</source>
        <translation>Gone</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>нельзя создать папку %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1</source>
        <translation>Could not read the file %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>Could not write the file %1</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>%1: дата должна быть в виде ГГГГ-ММ-ДД, а не %2.</source>
        <translation>%1: the date must be written as YYYY-MM-DD, not %2.</translation>
    </message>
    <message>
        <source>%1 %2: с %3 по %4, запусков: %5</source>
        <translation>%1 %2: from %3 to %4, runs: %5</translation>
    </message>
    <message>
        <source>--history показывает один спутник: укажите одну позицию.</source>
        <translation>--history shows one satellite: give one position.</translation>
    </message>
    <message>
        <source>Неизвестная позиция спутника: %1.</source>
        <translation>Unknown satellite position: %1.</translation>
    </message>
    <message>
        <source>Истории ещё нет: она начнётся с первого сканирования или проверки.</source>
        <translation>There is no history yet: it begins with the first scan or check.</translation>
    </message>
    <message>
        <source>%1: в истории ещё нет ни одного сканирования или проверки этого спутника.</source>
        <translation>%1: no scan or check of this satellite has been recorded yet.</translation>
    </message>
</context>
<context>
    <name>HistoryRuns</name>
    <message>
        <source>История каналов не записывается. %1<byte value="xd"/>Сканирование, базы, сравнение, экспорт и проверка работают как прежде.</source>
        <translation>The channel history is not being recorded. %1<byte value="xd"/>Scanning, bases, comparison, export and the check work as before.</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>Файл истории %1 занят другой программой (возможно, другой копией Veltro).</source>
        <translation>The history file %1 is in use by another program (perhaps another copy of Veltro).</translation>
    </message>
    <message>
        <source>Файл истории %1 открыт только для чтения: в него нельзя записать.</source>
        <translation>The history file %1 is read-only: it cannot be written to.</translation>
    </message>
    <message>
        <source>Файл истории %1 повреждён. Удалите его, и Veltro начнёт историю заново.</source>
        <translation>The history file %1 is damaged. Delete it and Veltro will start the history afresh.</translation>
    </message>
    <message>
        <source>На диске не хватает места для файла истории %1.</source>
        <translation>There is not enough disk space for the history file %1.</translation>
    </message>
    <message>
        <source>Файл истории %1 не открывается: %2.</source>
        <translation>The history file %1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Ошибка файла истории %1: %2.</source>
        <translation>Error in the history file %1: %2.</translation>
    </message>
    <message>
        <source>Файл истории %1 записан более новой версией Veltro; эта версия его не меняет.</source>
        <translation>The history file %1 was written by a newer version of Veltro; this version leaves it unchanged.</translation>
    </message>
    <message>
        <source>Файл истории %1 записан более старой версией Veltro: откройте окно программы, и она его обновит.</source>
        <translation>The history file %1 was written by an older version of Veltro: open the program&apos;s window and it will update the file.</translation>
    </message>
    <message>
        <source>Истории ещё нет: файла %1 нет.</source>
        <translation>There is no history yet: the file %1 does not exist.</translation>
    </message>
    <message>
        <source>Нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite): история не ведётся.</source>
        <translation>Qt&apos;s SQLite driver is missing (package libqt6sql6-sqlite): no history is kept.</translation>
    </message>
</context>
<context>
    <name>LanguageCodes</name>
    <message>
        <source>Код языка «%1» не подходит: нужны коды из трёх знаков через запятую, кроме rus, ukr и bel - не больше одного.</source>
        <translation>The language code “%1” does not do: codes of three characters separated by commas are needed, and besides rus, ukr and bel at most one.</translation>
    </message>
    <message>
        <source>Не указан ни один язык: --languages rus,ukr,bel</source>
        <translation>No language given: --languages rus,ukr,bel</translation>
    </message>
</context>
<context>
    <name>LayoutChoice</name>
    <message>
        <source>%1 (строк: %2)</source>
        <translation>%1 (%2 rows)</translation>
    </message>
    <message>
        <source>Чаще всего ячеек в строке: %1.</source>
        <translation>Most common numbers of cells in a row: %1.</translation>
    </message>
    <message>
        <source>Заголовки столбцов: %1.</source>
        <translation>Column headers: %1.</translation>
    </message>
    <message>
        <source>Описание «%1»: %2.</source>
        <translation>Description “%1”: %2.</translation>
    </message>
    <message>
        <source>Описание «%1»: поля похожи на свои лишь в %2 из %3 строк.</source>
        <translation>Description “%1”: the fields look right in only %2 of %3 rows.</translation>
    </message>
    <message>
        <source>В странице нет ни одной строки таблицы.</source>
        <translation>The page has no table row at all.</translation>
    </message>
</context>
<context>
    <name>PageMemory</name>
    <message>
        <source>папку не удалось создать</source>
        <translation>the folder could not be created</translation>
    </message>
    <message>
        <source>Файл %1 занят другой программой Veltro</source>
        <translation>The file %1 is held by another Veltro</translation>
    </message>
</context>
<context>
    <name>PageReport</name>
    <message>
        <source>Загруженная страница не похожа на таблицу каналов, которую программа умеет читать. Возможно, сайт изменил вид своих страниц.</source>
        <translation>The page does not look like a channel chart the program can read. The site may have changed the look of its pages.</translation>
    </message>
    <message>
        <source>Загруженная страница не похожа на таблицу каналов, которую программа умеет читать: в ней нет ни одной строки транспондера или канала. Возможно, сайт изменил вид своих страниц.</source>
        <translation>The page does not look like a channel chart the program can read: it has no transponder or channel row at all. The site may have changed the look of its pages.</translation>
    </message>
    <message>
        <source>Описание вида страницы (файл .json) можно положить в папку %1.</source>
        <translation>A layout description of your own (a .json file) goes into the folder %1.</translation>
    </message>
</context>
<context>
    <name>PageTrust</name>
    <message>
        <source>страница не вызывает доверия: с ней ушло бы %1 из %2 каналов базы, больше %3 %</source>
        <translation>the page is not trusted: with it %1 of the base&apos;s %2 channels would go, more than %3 %</translation>
    </message>
    <message>
        <source>страница не вызывает доверия: в её таблице %1 строк каналов, а в прошлый раз было %2</source>
        <translation>the page is not trusted: its table has %1 channel rows, and last time it had %2</translation>
    </message>
</context>
<context>
    <name>ReadCommand</name>
    <message>
        <source>Неизвестный формат «%1»: json или csv.</source>
        <translation>Unknown format “%1”: json or csv.</translation>
    </message>
    <message>
        <source>Не удалось открыть %1: %2</source>
        <translation>Could not open %1: %2</translation>
    </message>
</context>
<context>
    <name>ReceiverExportCommand</name>
    <message>
        <source>Enigma2 (lamedb и букет)...</source>
        <translation>Enigma2 (lamedb and bouquet)...</translation>
    </message>
    <message>
        <source>VDR (channels.conf)...</source>
        <translation>VDR (channels.conf)...</translation>
    </message>
    <message>
        <source>SAT&gt;IP для Kodi и VLC (m3u)...</source>
        <translation>SAT&gt;IP for Kodi and VLC (m3u)...</translation>
    </message>
    <message>
        <source>dvbv5 (dvbv5-zap)...</source>
        <translation>dvbv5 (dvbv5-zap)...</translation>
    </message>
    <message>
        <source>JSON, все поля...</source>
        <translation>JSON, every field...</translation>
    </message>
    <message>
        <source>нет данных для настройки (строки из базы)</source>
        <translation>no tuning fields (rows from a base)</translation>
    </message>
    <message>
        <source>страница не дала частоту, поляризацию или скорость потока</source>
        <translation>the page gave no frequency, polarisation or symbol rate</translation>
    </message>
    <message>
        <source>нет SID, TSID или ONID</source>
        <translation>no SID, TSID or ONID</translation>
    </message>
    <message>
        <source>Пропущено каналов: %1. Причины:</source>
        <translation>Channels left out: %1. Why:</translation>
    </message>
    <message>
        <source>Каналов в списке: %1.</source>
        <translation>Channels in the list: %1.</translation>
    </message>
    <message>
        <source>В таблице нет данных для настройки приёмника: она загружена из базы, а базы их не хранят.<byte value="xd"/>Сначала выполните сканирование спутника, затем экспорт.</source>
        <translation>The table holds nothing to tune a receiver with: it was loaded from a base, and bases do not keep it.<byte value="xd"/>Scan the satellite first, then export.</translation>
    </message>
    <message>
        <source>Ни один канал таблицы не подходит для этого формата, файл не создан.</source>
        <translation>No channel of the table can be written in this format; no file was made.</translation>
    </message>
    <message>
        <source>Создан файл:</source>
        <translation>File created:</translation>
    </message>
    <message>
        <source>В папке %1 созданы файлы:</source>
        <translation>Files created in the folder %1:</translation>
    </message>
    <message>
        <source>Чтобы букет появился в приёмнике, добавьте в файл bouquets.tv строку:</source>
        <translation>For the receiver to show the bouquet, add this line to bouquets.tv:</translation>
    </message>
    <message>
        <source>Файл не создан.</source>
        <translation>No file was made.</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <source>%1: не проверен: %2</source>
        <translation>%1: not checked: %2</translation>
    </message>
    <message>
        <source> (базы нет)</source>
        <translation> (no base)</translation>
    </message>
    <message>
        <source> (база от %1)</source>
        <translation> (base of %1)</translation>
    </message>
    <message>
        <source>%1: без изменений</source>
        <translation>%1: no changes</translation>
    </message>
    <message>
        <source>%1: новых %2, ушло %3, перемещено %4</source>
        <translation>%1: new %2, gone %3, moved %4</translation>
    </message>
    <message>
        <source>%1: без изменений: страница не менялась с %2</source>
        <translation>%1: no changes: the page has not changed since %2</translation>
    </message>
</context>
<context>
    <name>RowsNotRead</name>
    <message>
        <source>%1 (строк: %2)</source>
        <translation>%1 (rows: %2)</translation>
    </message>
    <message numerus="yes">
        <source>%n строк не прочитано</source>
        <comment>The plural form follows the number</comment>
        <translation>
            <numerusform>%n row not read</numerusform>
            <numerusform>%n rows not read</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunOutput</name>
    <message>
        <source>%1: сайт просит подождать, повторю через %2 с</source>
        <translation>%1: the site asks to wait, trying again in %2 s</translation>
    </message>
</context>
<context>
    <name>SatIpPrompt</name>
    <message>
        <source>Сервер SAT&gt;IP</source>
        <translation>SAT&gt;IP server</translation>
    </message>
    <message>
        <source>Адреса каналов в списке ведут к серверу SAT&gt;IP. Укажите его один раз: программа запомнит его в файле MyIni.ini.</source>
        <translation>The channels&apos; addresses in the list lead to a SAT&gt;IP server. Name it once: the program keeps it in the file MyIni.ini.</translation>
    </message>
    <message>
        <source>Сервер (имя или адрес, порт):</source>
        <translation>Server (name or address, port):</translation>
    </message>
    <message>
        <source>Номер входа (src):</source>
        <translation>Input number (src):</translation>
    </message>
</context>
<context>
    <name>SatIpServerSetting</name>
    <message>
        <source>Не указан сервер SAT&gt;IP.</source>
        <translation>No SAT&gt;IP server was given.</translation>
    </message>
    <message>
        <source>В имени сервера не должно быть пробелов.</source>
        <translation>A server name has no spaces.</translation>
    </message>
    <message>
        <source>Укажите только имя или адрес сервера и, если нужно, порт (например, 192.168.1.10 или satip.local:554), без rtsp:// и пути.</source>
        <translation>Give only the server&apos;s name or address and, where needed, its port (for example 192.168.1.10 or satip.local:554), without rtsp:// and without a path.</translation>
    </message>
    <message>
        <source>Это не имя сервера и не адрес с портом (например, 192.168.1.10 или satip.local:554).</source>
        <translation>This is neither a server name nor an address with a port (for example 192.168.1.10 or satip.local:554).</translation>
    </message>
</context>
<context>
    <name>SatelliteTable</name>
    <message>
        <source>Выберите спутник</source>
        <translation>Choose a satellite</translation>
    </message>
</context>
<context>
    <name>ScanMessages</name>
    <message>
        <source>Не выбран ни один из языков.</source>
        <translation>No language is selected.</translation>
    </message>
    <message>
        <source>Невозможно загрузить страницу.</source>
        <translation>The page cannot be loaded.</translation>
    </message>
    <message>
        <source>Возможно не установлено соединение с Internet или сайт недоступен.</source>
        <translation>There may be no Internet connection, or the site is not available.</translation>
    </message>
    <message>
        <source>(проверьте настройки соединения в Internet Explorer)</source>
        <translation>(check the connection settings of the system)</translation>
    </message>
    <message>
        <source>Страница не загружена: она больше %1 МБ, а таблица каналов никогда не бывает такой большой.</source>
        <translation>The page was not loaded: it is larger than %1 MB, and a channel chart is never that large.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln каналов, %1 на ваших языках</source>
        <comment>The plural form follows the first number</comment>
        <translation>
            <numerusform>%Ln channel, %1 in your languages</numerusform>
            <numerusform>%Ln channels, %1 in your languages</numerusform>
        </translation>
    </message>
    <message>
        <source>Сайт просит повторить запрос после %1.</source>
        <translation>The site asks to be tried again after %1.</translation>
    </message>
</context>
<context>
    <name>ScanOutput</name>
    <message>
        <source>нет данных для настройки приёмника</source>
        <translation>no tuning data for a receiver</translation>
    </message>
    <message>
        <source>страница не даёт частоту, поляризацию или скорость потока</source>
        <translation>the page gives no frequency, polarisation or symbol rate</translation>
    </message>
    <message>
        <source>нет SID, TSID или ONID</source>
        <translation>no SID, TSID or ONID</translation>
    </message>
    <message>
        <source>Не записано каналов: %1 (%2)</source>
        <translation>Channels not written: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ScanRequest</name>
    <message>
        <source>Источник SAT&gt;IP «%1» не подходит: нужно число от 1 до 255.</source>
        <translation>The SAT&gt;IP source “%1” does not do: a number from 1 to 255 is needed.</translation>
    </message>
    <message>
        <source>Спутников %1, а источников SAT&gt;IP %2: у каждого спутника свой вход сервера, укажите их через запятую в порядке позиций, например --satip-source 1,2.</source>
        <translation>%1 satellites, but %2 SAT&gt;IP sources: each satellite has an input of the server of its own; give them separated by commas in the order of the positions, for example --satip-source 1,2.</translation>
    </message>
    <message>
        <source>Для списка SAT&gt;IP нужен сервер: --satip-server АДРЕС[:ПОРТ] или ключ SatIpServer в разделе [Receivers] файла %1.</source>
        <translation>A SAT&gt;IP list needs a server: --satip-server HOST[:PORT] or the key SatIpServer in the section [Receivers] of the file %1.</translation>
    </message>
    <message>
        <source>Сервер SAT&gt;IP «%1» не подходит: нужен адрес или имя, можно с портом, например 192.168.1.10:554.</source>
        <translation>The SAT&gt;IP server “%1” does not do: an address or a name is needed, with a port if you like, for example 192.168.1.10:554.</translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: csv, json, m3u, enigma2, vdr или dvbv5.</source>
        <translation>Unknown format “%1”: csv, json, m3u, enigma2, vdr or dvbv5.</translation>
    </message>
    <message>
        <source>Формат enigma2 - это несколько файлов: укажите папку для них, --output ПАПКА.</source>
        <translation>The enigma2 format is several files: give a folder for them, --output FOLDER.</translation>
    </message>
</context>
<context>
    <name>SiteSettings</name>
    <message>
        <source>Сайт с таблицами каналов не указан, поэтому сканировать негде.<byte value="xd"/>Укажите его адрес в файле настроек<byte value="xd"/>%1<byte value="xd"/>в разделе [%2], ключ %3, например:<byte value="xd"/>[%2]<byte value="xd"/>%3=https://адрес-сайта</source>
        <translation>No channel chart site is set, so there is nowhere to scan.<byte value="xd"/>Set its address in the settings file<byte value="xd"/>%1<byte value="xd"/>in the section [%2], key %3, for example:<byte value="xd"/>[%2]<byte value="xd"/>%3=https://site-address</translation>
    </message>
    <message>
        <source>В файле настроек<byte value="xd"/>%1<byte value="xd"/>в разделе [%2] ключ %3 задаёт «%4», а это не полный адрес http:// или https://.<byte value="xd"/>Исправьте его или удалите ключ.</source>
        <translation>In the settings file<byte value="xd"/>%1<byte value="xd"/>the key %3 of the section [%2] sets &quot;%4&quot;, which is not a full http:// or https:// address.<byte value="xd"/>Correct it or remove the key.</translation>
    </message>
</context>
<context>
    <name>WindowLaunch</name>
    <message>
        <source>Не удалось открыть окно программы (%1): %2</source>
        <translation>The program&apos;s window could not be opened (%1): %2</translation>
    </message>
</context>
<context>
    <name>veltro::ChangeWatchWindow</name>
    <message>
        <source>Изменения на спутниках</source>
        <translation>Changes on the satellites</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Прервать проверку</source>
        <translation>Stop the check</translation>
    </message>
    <message>
        <source>Спутники</source>
        <translation>Satellites</translation>
    </message>
    <message>
        <source>Изменения</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Сохранить как новые базы</source>
        <translation>Save as new bases</translation>
    </message>
    <message>
        <source>Сохранить сканированные таблицы отмеченных спутников как их новые базы</source>
        <translation>Save the scanned tables of the ticked satellites as their new bases</translation>
    </message>
    <message>
        <source>Экспорт отчёта</source>
        <translation>Export report</translation>
    </message>
    <message>
        <source>Записать весь отчёт в файл CSV</source>
        <translation>Write the whole report to a CSV file</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Нет ни одной сохранённой базы спутника.<byte value="xd"/>Сначала отсканируйте спутник и сохраните таблицу.</source>
        <translation>No satellite base has been saved.<byte value="xd"/>Scan a satellite and save the table first.</translation>
    </message>
    <message>
        <source>Проверяется %1 (%2/%3)</source>
        <translation>Checking %1 (%2/%3)</translation>
    </message>
    <message>
        <source>Проверено спутников: %1. С изменениями: %2, не проверено: %3.</source>
        <translation>Satellites checked: %1. With changes: %2, not checked: %3.</translation>
    </message>
    <message>
        <source>Проверка отменена: проверено %1 из %2.</source>
        <translation>Check cancelled: %1 of %2 checked.</translation>
    </message>
    <message>
        <source>Изменения: %1</source>
        <translation>Changes: %1</translation>
    </message>
    <message>
        <source>Заменить базы этих спутников сканированными таблицами?<byte value="xd"/>%1</source>
        <translation>Replace the bases of these satellites with the scanned tables?<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>%1: база не заменена, прежняя осталась.<byte value="xd"/>%2</source>
        <translation>%1: the base was not replaced, the old one is kept.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Сохранены новые базы:<byte value="xd"/>%1</source>
        <translation>New bases saved:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Всё равно заменить их базы?</source>
        <translation>Replace their bases all the same?</translation>
    </message>
    <message>
        <source>Страницам этих спутников нельзя верить без проверки: возможно, сайт прислал их не целиком. Базы и история не изменены.<byte value="xd"/>%1</source>
        <translation>The pages of these satellites should not be trusted without a look: the site may have sent them only in part. The bases and the history were not changed.<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>veltro::ChannelTableModel</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Транспондер</source>
        <translation>Transponder</translation>
    </message>
    <message>
        <source>Наименование канала</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>Аудио</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Кодировка</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>идет открыто</source>
        <translation>free to air</translation>
    </message>
</context>
<context>
    <name>veltro::ChartParser</name>
    <message>
        <source>канал без транспондера: строка транспондера перед ним не прочитана</source>
        <translation>channel without a transponder: the transponder row before it could not be read</translation>
    </message>
</context>
<context>
    <name>veltro::CheckCommand</name>
    <message>
        <source>Нет ни одной базы в папке %1: сохраните базу в окне программы.</source>
        <translation>There is no base in the folder %1: save a base in the program&apos;s window.</translation>
    </message>
    <message>
        <source>%1: не проверен: нет базы</source>
        <translation>%1: not checked: no base</translation>
    </message>
</context>
<context>
    <name>veltro::CheckRun</name>
    <message>
        <source>Спутника нет в списке</source>
        <translation>The satellite is not in the list</translation>
    </message>
    <message>
        <source>Страница не похожа на таблицу каналов (возможно, сайт изменил вид своих страниц): %1</source>
        <translation>The page does not look like a channel chart (the site may have changed the look of its pages): %1</translation>
    </message>
    <message>
        <source>Страница не прочитана</source>
        <translation>The page was not read</translation>
    </message>
    <message>
        <source>Сайт просит повторить после %1.</source>
        <translation>The site asks to be tried again after %1.</translation>
    </message>
    <message>
        <source>%1: страница не сохранена для следующей проверки: %2</source>
        <translation>%1: the page was not kept for the next check: %2</translation>
    </message>
</context>
<context>
    <name>veltro::DownloadJob</name>
    <message>
        <source>%1: загрузка прервана</source>
        <translation>%1: download cancelled</translation>
    </message>
    <message>
        <source>%1: страница больше %2 МБ, больше любой таблицы каналов</source>
        <translation>%1: the page is larger than %2 MB, larger than any channel chart</translation>
    </message>
    <message>
        <source>%1: загрузка оборвалась, потому что сетевая служба программы закрылась</source>
        <translation>%1: the download broke off because the program&apos;s network service closed</translation>
    </message>
    <message>
        <source>%1: сервер ответил: %2 %3</source>
        <translation>%1: the server answered: %2 %3</translation>
    </message>
    <message>
        <source>%1: время ожидания истекло, данные не приходили %2 мс</source>
        <translation>%1: timed out, no data came for %2 ms</translation>
    </message>
    <message>
        <source>%1: соединение закрылось раньше, чем пришла вся страница; получено байт: %2</source>
        <translation>%1: the connection closed before the whole page came; bytes received: %2</translation>
    </message>
    <message>
        <source>%1: ошибка сети %2</source>
        <translation>%1: network error %2</translation>
    </message>
    <message>
        <source>%1: сервер не прислал код ответа HTTP</source>
        <translation>%1: the server sent no HTTP status code</translation>
    </message>
    <message>
        <source>%1: страница пришла не целиком, получено байт: %2 из %3</source>
        <translation>%1: the page did not come whole, bytes received: %2 of %3</translation>
    </message>
</context>
<context>
    <name>veltro::FindBar</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>veltro::FormLoadURL</name>
    <message>
        <source>Загрузка страницы: %1 Kb %2</source>
        <translation>Loading page: %1 Kb %2</translation>
    </message>
</context>
<context>
    <name>veltro::HistoryEventModel</name>
    <message>
        <source>Появился</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Ушел</source>
        <translation>Gone</translation>
    </message>
    <message>
        <source>Перемещен</source>
        <translation>Moved</translation>
    </message>
    <message>
        <source>идет открыто</source>
        <translation>free to air</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Событие</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Наименование канала</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <source>Транспондер</source>
        <translation>Transponder</translation>
    </message>
    <message>
        <source>Был на</source>
        <translation>Was on</translation>
    </message>
    <message>
        <source>Аудио</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Кодировка</source>
        <translation>Encryption</translation>
    </message>
</context>
<context>
    <name>veltro::HistoryPlot</name>
    <message>
        <source>Все каналы</source>
        <translation>All channels</translation>
    </message>
    <message>
        <source>На ваших языках</source>
        <translation>In your languages</translation>
    </message>
    <message>
        <source>Открытые</source>
        <translation>Free to air</translation>
    </message>
</context>
<context>
    <name>veltro::HistoryWindow</name>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Спутник:</source>
        <translation>Satellite:</translation>
    </message>
    <message>
        <source>Спутники, у которых есть история</source>
        <translation>The satellites that have a history</translation>
    </message>
    <message>
        <source>С</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Первый день</source>
        <translation>The first day</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Последний день</source>
        <translation>The last day</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Название, транспондер или язык канала</source>
        <translation>A channel&apos;s name, transponder or language</translation>
    </message>
    <message>
        <source>Что изменилось между датами</source>
        <translation>What changed between the dates</translation>
    </message>
    <message>
        <source>Таблица, которую дало бы сравнение карт этих двух дней</source>
        <translation>The table a comparison of the charts of these two days would give</translation>
    </message>
    <message>
        <source>События</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Выберите два дня и нажмите «%1».</source>
        <translation>Choose two days and click “%1”.</translation>
    </message>
    <message>
        <source>Изменения между датами</source>
        <translation>Changes between the dates</translation>
    </message>
    <message>
        <source>Истории пока нет: она начинается с первого сканирования или проверки баз.</source>
        <translation>No history yet: it begins with the first scan or check of the bases.</translation>
    </message>
    <message>
        <source>с %1 по %2, записей: %3</source>
        <translation>from %1 to %2, runs: %3</translation>
    </message>
    <message>
        <source>%1 против %2</source>
        <translation>%1 against %2</translation>
    </message>
    <message>
        <source>%1: ничего не изменилось.</source>
        <translation>%1: nothing changed.</translation>
    </message>
    <message>
        <source>%1: новых %2, ушло %3.</source>
        <translation>%1: %2 new, %3 gone.</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Событий: %1</source>
        <translation>Events: %1</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Записать показанные события в файл history.csv</source>
        <translation>Write the events shown to the file history.csv</translation>
    </message>
</context>
<context>
    <name>veltro::MainF</name>
    <message>
        <source>Открыть сохранённую страницу...</source>
        <translation>Open a saved page...</translation>
    </message>
    <message>
        <source>Открыть сохранённую страницу</source>
        <translation>Open a saved page</translation>
    </message>
    <message>
        <source>Страницы (*.html *.htm);;Все файлы (*)</source>
        <translation>Pages (*.html *.htm);;All files (*)</translation>
    </message>
</context>
<context>
    <name>veltro::ReceiverExportCommand</name>
    <message>
        <source>Экспорт для приёмника</source>
        <translation>Export for a receiver</translation>
    </message>
    <message>
        <source>Экспорт для приёмника...</source>
        <translation>Export for a receiver...</translation>
    </message>
    <message>
        <source>Сохранить список каналов</source>
        <translation>Save the channel list</translation>
    </message>
    <message>
        <source>Папка для файлов Enigma2</source>
        <translation>Folder for the Enigma2 files</translation>
    </message>
    <message>
        <source>Номер входа сервера (src) должен быть числом от 1 до %1.</source>
        <translation>The server&apos;s input number (src) must be a number from 1 to %1.</translation>
    </message>
</context>
<context>
    <name>veltro::ScanCommand</name>
    <message>
        <source>Не удалось открыть страницу %1: %2.</source>
        <translation>Could not open the page %1: %2.</translation>
    </message>
</context>
<context>
    <name>veltro::ScanJob</name>
    <message>
        <source>Не хватило памяти, чтобы разобрать страницу с таблицей каналов</source>
        <translation>Not enough memory to read the channel chart page</translation>
    </message>
    <message>
        <source>Файл %1 больше любой таблицы каналов</source>
        <translation>The file %1 is larger than any channel chart</translation>
    </message>
    <message>
        <source>Не удалось разобрать страницу с таблицей каналов</source>
        <translation>Could not read the channel chart page</translation>
    </message>
    <message>
        <source>%1: сервер ответил, что страница не менялась, но сохранённая копия не читается</source>
        <translation>%1: the server answered that the page has not changed, but the kept copy cannot be read</translation>
    </message>
</context>
<context>
    <name>veltro::ScanListCommand</name>
    <message>
        <source>%1: не отсканирован: %2</source>
        <translation>%1: not scanned: %2</translation>
    </message>
</context>
<context>
    <name>veltro::SearchGroup</name>
    <message>
        <source>Критерии поиска</source>
        <translation>Search criteria</translation>
    </message>
    <message>
        <source>Название спутника:</source>
        <translation>Satellite:</translation>
    </message>
    <message>
        <source>Список спутников</source>
        <translation>List of satellites</translation>
    </message>
    <message>
        <source>Каналы:</source>
        <translation>Audio:</translation>
    </message>
    <message>
        <source>Фон списка</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Применить фильтр</source>
        <translation>Apply filter</translation>
    </message>
    <message>
        <source>НТВ</source>
        <translation>NTV</translation>
    </message>
    <message>
        <source>Триколор</source>
        <translation>Tricolor</translation>
    </message>
    <message>
        <source>Cканирование</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Русские</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Панель</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Скин</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Украинские</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>Белорусские</source>
        <translation>Belarusian</translation>
    </message>
    <message>
        <source>Другой язык</source>
        <translation>Another language</translation>
    </message>
    <message>
        <source>Здесь можно указать любой другой язык</source>
        <translation>Any other language code can be given here</translation>
    </message>
    <message>
        <source>Перейти на сайт</source>
        <translation>Go to the web site</translation>
    </message>
    <message>
        <source>Информация предоставлена</source>
        <translation>Information provided by</translation>
    </message>
</context>
<context>
    <name>veltro::TableGroup</name>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save the table</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Сравнить эти значения с предыдущими</source>
        <translation>Compare these channels with the saved ones</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Экспортировать в файл</source>
        <translation>Export to a file</translation>
    </message>
    <message>
        <source>Проверить базы</source>
        <translation>Check bases</translation>
    </message>
    <message>
        <source>Что изменилось на спутниках, чьи базы сохранены</source>
        <translation>What changed on the satellites whose bases are saved</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Как менялись каналы спутника: график и события</source>
        <translation>How the satellite&apos;s channels changed: a plot and the events</translation>
    </message>
</context>
<context>
    <name>veltro::WatchSummaryModel</name>
    <message>
        <source>не проверен: %1</source>
        <translation>not checked: %1</translation>
    </message>
    <message>
        <source>есть изменения</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>нет изменений</source>
        <translation>no changes</translation>
    </message>
    <message>
        <source>Спутник</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>База от</source>
        <translation>Base of</translation>
    </message>
    <message>
        <source>Новых</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Ушло</source>
        <translation>Gone</translation>
    </message>
    <message>
        <source>Перемещено</source>
        <translation>Moved</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>не доверять: %1</source>
        <translation>not trusted: %1</translation>
    </message>
    <message>
        <source>нет изменений: страница не менялась</source>
        <translation>no changes: the page has not changed</translation>
    </message>
</context>
</TS>
