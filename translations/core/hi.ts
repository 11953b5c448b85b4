<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>शेष राशि कम है</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>शेष राशि समाप्त</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>कॉपी किया गया</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>ठीक है</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>फिर से प्रयास करें</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>काम जारी है…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>कॉपी करें</translation>
    </message>
</context>
</TS>
