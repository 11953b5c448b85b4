<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Выполняется…</translation>
    </message>
</context>
</TS>
