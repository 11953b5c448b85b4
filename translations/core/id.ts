<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>Saldo rendah</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>Saldo habis</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>Disalin</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>Coba lagi</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Sedang bekerja…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>Salin</translation>
    </message>
</context>
</TS>
