<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>Low balance</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>No balance left</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Working…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
</TS>
