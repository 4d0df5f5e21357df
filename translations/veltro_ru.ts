<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>BaseMessages</name>
    <message numerus="yes">
        <source>Сравнение завершено<byte value="xd"/>(сравнивался с датой: %1г.)<byte value="xd"/><byte value="xd"/>Найдено %n новых записей.</source>
        <translation>
            <numerusform>Сравнение завершено<byte value="xd"/>(сравнивался с датой: %1г.)<byte value="xd"/><byte value="xd"/>Найдено %n новых записей.</numerusform>
            <numerusform>Сравнение завершено<byte value="xd"/>(сравнивался с датой: %1г.)<byte value="xd"/><byte value="xd"/>Найдено %n новых записей.</numerusform>
            <numerusform>Сравнение завершено<byte value="xd"/>(сравнивался с датой: %1г.)<byte value="xd"/><byte value="xd"/>Найдено %n новых записей.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RowsNotRead</name>
    <message numerus="yes">
        <source>%n строк не прочитано</source>
        <comment>The plural form follows the number</comment>
        <translation>
            <numerusform>%n строка не прочитана</numerusform>
            <numerusform>%n строки не прочитаны</numerusform>
            <numerusform>%n строк не прочитано</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScanMessages</name>
    <message numerus="yes">
        <source>%Ln каналов, %1 на ваших языках</source>
        <comment>The plural form follows the first number</comment>
        <translation>
            <numerusform>%Ln канал, %1 на ваших языках</numerusform>
            <numerusform>%Ln канала, %1 на ваших языках</numerusform>
            <numerusform>%Ln каналов, %1 на ваших языках</numerusform>
        </translation>
    </message>
</context>
</TS>
