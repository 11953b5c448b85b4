<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>Низкий баланс</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>Баланс исчерпан</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Выполняется…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
</TS>
