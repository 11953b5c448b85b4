<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>Guthaben niedrig</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>Kein Guthaben mehr</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Wird ausgeführt…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
</TS>
